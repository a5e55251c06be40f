#pragma once
// What the game's SQLite files (the preference store, the analytics queue) share: opening a file
// with its checks, telling damage from unavailability, and moving a damaged file aside so a fresh
// one can start without losing the old bytes.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

class SqliteFile {
public:
    enum class Outcome { Ok, Damaged, Unavailable };
    struct Attempt {
        Outcome outcome = Outcome::Ok;
        std::string reason;
    };

    /// The attempt for SQLite result `rc` at `step`: corruption and "not a database" are damage,
    /// anything else (locked, I/O, permissions) leaves the file alone.
    static Attempt Failed(sqlite3* db, int rc, const std::string& step);

    /// Opens `path` read-write (created when missing) into `*db` with extended result codes and a
    /// short busy timeout, and runs `PRAGMA quick_check`. `*db` is set even on failure (close it).
    static Attempt OpenChecked(const std::filesystem::path& path, sqlite3** db);
    /// The stores' journal mode: "wal" natively; "delete" on the web, whose files live in memory
    /// and are copied to IndexedDB every 2 s and when the page is hidden, file by file, between
    /// frames: there a rollback journal keeps every commit in the database file alone, so a copy
    /// is always a whole database and a killed tab loses at most the commits since the last copy.
    static const char* JournalMode();
    /// Switches `db` to JournalMode() with synchronous=NORMAL: a commit survives the process being
    /// killed. `subsystem` prefixes the warning when the file system offers no such mode. A `fresh`
    /// (empty) file makes the switch without syncing it: it holds nothing to lose.
    static Attempt UseWal(sqlite3* db, const std::filesystem::path& path, const char* subsystem,
                          bool fresh = false);

    /// Allows checkpoints on close again once every check of the file has passed.
    static void MarkHealthy(sqlite3* db);

    /// Runs `open`; when it reports damage, moves the file aside and runs it once more. Logs, under
    /// `subsystem`, the damage and a final failure ("... `whatIsLost` this run"). Answers the last attempt.
    static Attempt OpenOrReplace(const std::filesystem::path& path, const char* subsystem,
                                 const char* whatIsLost, const std::function<Attempt()>& open);

    /// Runs a statement that answers one text (a pragma); `out` gets the first column of the first row.
    static int QueryText(sqlite3* db, const char* sql, std::string* out);
    /// Column `col` of the current row as text (empty for NULL).
    static std::string ColumnString(sqlite3_stmt* s, int col);
    /// Names of the columns of `table` with their primary-key position, in order (empty: no table).
    static int TableColumns(sqlite3* db, const std::string& table,
                            std::vector<std::pair<std::string, int>>* out);

    /// Moves `file` with its -wal and -shm to `<file>.corrupt-<timestamp>[-n]`, answering the new name.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec);
};

}  // namespace pw
