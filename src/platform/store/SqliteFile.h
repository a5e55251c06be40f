#pragma once
// What the game's SQLite files (the preference store, the analytics queue) share: opening a file
// with its checks, telling damage from unavailability, reading what a damaged file still holds, and
// moving it aside so a fresh one can start without losing the old bytes.
//
// Salvage: a damaged file is copied beside itself (with its -wal), the copy's header fields that
// hold a value no store of this game has are set back (see RepairHeader), and every row that still
// reads is read from the copy, front to back and back to front, so one bad page loses only its own
// rows. The damaged file itself is moved aside untouched.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

class SqliteFile {
public:
    /// Busy: another program holds the file's write lock (left alone, never damage).
    enum class Outcome { Ok, Damaged, Unavailable, Busy };
    struct Attempt {
        Outcome outcome = Outcome::Ok;
        std::string reason;
    };

    /// The attempt for SQLite result `rc` at `step`: corruption and "not a database" are damage,
    /// busy or locked is Busy, anything else (I/O, permissions) leaves the file alone.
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

    /// Proves that a write to `db` goes through (user_version written back as it is): a header can
    /// forbid writing while reads work. Damaged when `path`'s place would take writes, Busy when
    /// another program holds the file, Unavailable otherwise.
    static Attempt ProveWritable(sqlite3* db, const std::filesystem::path& path);
    /// Why nothing can be written at `file`'s place (a full disk, a read-only folder or file), or
    /// empty when writing there should work, so a store that still takes no write is at fault.
    static std::string WritesBlockedAt(const std::filesystem::path& file, int rc);

    /// The size of the file at `path` when it is too short to be a database (0 or a few bytes, and no
    /// -wal beside it). SQLite may take such a file for an empty one and start afresh over it:
    /// SayStartedFresh says so once the open did not find it damaged.
    static std::optional<uintmax_t> ShortFile(const std::filesystem::path& path);
    static void SayStartedFresh(const std::filesystem::path& path, const char* subsystem, uintmax_t size);

    /// Sets back, in `header` (a file's first bytes), every standard header field that holds a value
    /// no store of this game has: the magic text, page size (4096 when invalid), file format
    /// versions, reserved space, payload fractions, page count (from `fileSize`), freelist beyond
    /// the file, schema format (4 when invalid), auto-vacuum, text encoding (UTF-8), reserved
    /// bytes. Answers the repaired fields' names; a header shorter than 100 bytes is left alone.
    static std::vector<std::string> RepairHeader(std::string& header, uintmax_t fileSize);
    /// Reads what the damaged file at `path` still holds: hands `read` a repaired copy (see the
    /// notes above) and removes it afterwards. `repaired` gets RepairHeader's names. False when no
    /// copy could be made or opened.
    static bool Salvage(const std::filesystem::path& path, const std::function<void(sqlite3*)>& read,
                        std::vector<std::string>* repaired);
    /// Steps `sql`, handing each row to `row`, up to the end or the first error (a damaged page);
    /// answers SQLITE_OK at the end, or that error.
    static int EachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row);
    /// The end of a log line about a damaged file: "with the N `rows` that could still be read"
    /// (and the repaired header fields), or that none could.
    static std::string KeptNote(size_t kept, const char* rows, const std::vector<std::string>& repaired);

    /// Runs `open`; when it reports damage, reads what the file still holds (`salvage`, called with
    /// a repaired copy, answers how many `rows` it took), moves the file aside and runs `open` once
    /// more. Logs, under `subsystem`, the damage with the rows kept and a final failure ("...
    /// `whatIsLost` this run"); Busy is the caller's to say. Answers the last attempt.
    static Attempt OpenOrReplace(const std::filesystem::path& path, const char* subsystem,
                                 const char* whatIsLost, const char* rows,
                                 const std::function<Attempt()>& open,
                                 const std::function<size_t(sqlite3*)>& salvage);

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
