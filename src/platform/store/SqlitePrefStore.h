#pragma once
// The preference store on disk: one SQLite database in WAL mode, written through at every set.
//
// Durability: every set, delete and delete-all is its own committed transaction, unless it falls
// inside a batch (BeginBatch/EndBatch), whose writes commit together. With WAL,
// `synchronous=NORMAL` means a commit has reached the operating system before the call returns, so
// a killed process (the usual end of a phone game) loses no write that returned; only a power cut
// or kernel crash may roll back the last few commits, and never corrupts the file. FULL would add
// an fsync to every coin change, which costs milliseconds of main-thread time on phone flash.
//
// Damage: a file that is not a database, has another schema, fails `PRAGMA quick_check` or takes no
// write although its folder and disk would (a header SQLite cannot write to) is moved aside to
// `<file>.corrupt-<timestamp>` (with its -wal and -shm), and a fresh store is started holding every
// entry that could still be read (SqliteFile::Salvage: header fields repaired, each readable row
// kept); the line says why and how many entries were kept. A file too short to be a database (0 or
// a few bytes) is said in a line and started fresh.
// Not damage, so the file is left alone: a file another process holds (said once; this run keeps
// to memory, never waiting at every write), a file in a read-only folder or on a full disk (its
// entries are read and used; the log says progress will not be saved), and a path that cannot be
// opened at all (memory only). The game never stops on any of them.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

class SqlitePrefStore : public PrefStore {
public:
    /// Opens or creates the store at `path` (its folder must exist). Never fails; see the notes above.
    /// `subsystem` prefixes its log lines ("prefs", "remote-config").
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& path,
                                                 std::string subsystem = "prefs");
    /// Same as Open.
    explicit SqlitePrefStore(const std::filesystem::path& path, std::string subsystem = "prefs");
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    /// False when no file could be opened and entries last only for this run.
    bool IsPersistent() const { return m_db != nullptr; }
    /// The database file this store was opened with.
    const std::filesystem::path& path() const { return m_path; }

    int GetInt(const std::string& key, int def) const override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> Keys() const override;
    /// One SQLite transaction from the outermost BeginBatch to its EndBatch.
    void BeginBatch() override;
    void EndBatch() override;

private:
    struct Connection;

    /// Runs one prepared write (already bound) as its own transaction; logs the first of a run of
    /// failures, and keeps to memory from the first write another process blocks.
    void Commit(sqlite3_stmt* stmt, const std::string& what);
    void PutInCache(const std::string& key, const PrefValue& value);

    std::filesystem::path m_path;
    std::string m_subsystem;
    std::unique_ptr<Connection> m_db;  // null when running from memory only
    MemoryPrefStore m_cache;           // every entry, so reads never touch the disk
    int m_failedWrites = 0;            // writes failed since the last one that went through
    int m_batchDepth = 0;              // open BeginBatch calls
};

}  // namespace pw
