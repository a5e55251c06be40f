#pragma once
// The preference store on disk: one SQLite database in WAL mode, written through at every set.
//
// Durability: every set, delete and delete-all is its own committed transaction. With WAL,
// `synchronous=NORMAL` means a commit has reached the operating system before the call returns, so
// a killed process (the usual end of a phone game) loses no write that returned; only a power cut
// or kernel crash may roll back the last few commits, and never corrupts the file. FULL would add
// an fsync to every coin change, which costs milliseconds of main-thread time on phone flash.
//
// Damage: a file that is not a database, has another schema or fails `PRAGMA quick_check` is moved
// aside to `<file>.corrupt-<timestamp>` (with its -wal and -shm), the reason is logged and a fresh
// store is started. A file that cannot be opened at all, or is locked by another process, is left
// alone and the store keeps its entries in memory for this run. The game never stops on either.
#include <filesystem>
#include <memory>

#include "platform/MemoryPrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

class SqlitePrefStore : public PrefStore {
public:
    /// Opens or creates the store at `path` (its folder must exist). Never fails; see the notes above.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& path);
    /// Same as Open.
    explicit SqlitePrefStore(const std::filesystem::path& path);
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

private:
    struct Connection;

    /// Runs one prepared write (already bound) as its own transaction; logs a failure.
    void Commit(sqlite3_stmt* stmt, const std::string& what);

    std::filesystem::path m_path;
    std::unique_ptr<Connection> m_db;  // null when running from memory only
    MemoryPrefStore m_cache;           // every entry, so reads never touch the disk
};

}  // namespace pw
