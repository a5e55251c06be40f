#include "platform/store/SqlitePrefStore.h"

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cassert>
#include <limits>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Log.h"
#include "platform/store/SqliteFile.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

// A second game instance holding a write lock gets this long, once, when the store opens; after
// that the store keeps to memory rather than wait at every write.
constexpr int kBusyTimeoutMs = 250;

// Damaged: the file is moved aside. Busy: another process holds it; it is left untouched, or a
// healthy save in use elsewhere would be thrown away. Unwritable: the file or its place takes no
// writes; whether that is the file's fault (a header that forbids writing) or the place's (a
// read-only folder, a full disk) is decided by looking at the place (WritesBlockedAt).
enum class Outcome { Ok, Damaged, Busy, Unwritable };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    int rc = SQLITE_OK;
};

Attempt Failed(sqlite3* db, int rc, const std::string& step) {
    const int primary = rc & 0xff;
    Outcome outcome = Outcome::Unwritable;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) outcome = Outcome::Damaged;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) outcome = Outcome::Busy;
    return {outcome, step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), rc};
}

// `path` as an SQLite URI (file:...), for opening with query parameters.
std::string FileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Accepts our own table or an empty file (`fresh`), and calls anything else damage.
Attempt CheckSchema(sqlite3* db, bool* fresh) {
    std::vector<std::pair<std::string, int>> columns;
    int rc = SqliteFile::TableColumns(db, "prefs", &columns);
    if (rc != SQLITE_OK) return Failed(db, rc, "reading the schema");

    if (columns.empty()) {
        std::string tables;
        rc = SqliteFile::QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'",
                                   &tables);
        if (rc != SQLITE_OK) return Failed(db, rc, "reading the schema");
        if (tables != "0") return {Outcome::Damaged, "wrong schema: no prefs table"};
        *fresh = true;
        return {};
    }
    const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"value", 0}};
    if (columns != expected) {
        std::string names;
        for (const auto& [name, pk] : columns) names += (names.empty() ? "" : ", ") + name;
        return {Outcome::Damaged, "wrong schema: prefs has columns " + names};
    }
    return {};
}

// Puts the entry of the current row (key, value) into `cache`.
void ReadEntry(sqlite3_stmt* s, const fs::path& path, const std::string& subsystem, MemoryPrefStore& cache) {
    std::string key = SqliteFile::ColumnString(s, 0);
    int type = sqlite3_column_type(s, 1);
    sqlite3_int64 number = sqlite3_column_int64(s, 1);
    if (type == SQLITE_TEXT) {
        cache.SetString(key, SqliteFile::ColumnString(s, 1));
    } else if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
               number <= std::numeric_limits<int>::max()) {
        cache.SetInt(key, static_cast<int>(number));
    } else {
        // Not something this game writes; left in the file in case a newer version made it.
        Log().warn("{}: ignoring entry \"{}\" in {}: not a 32-bit integer or text", subsystem, key,
                   path.string());
    }
}

Attempt LoadEntries(sqlite3* db, const fs::path& path, const std::string& subsystem, MemoryPrefStore& cache) {
    const int rc = SqliteFile::EachRow(db, "SELECT key, value FROM prefs",
                                       [&](sqlite3_stmt* s) { ReadEntry(s, path, subsystem, cache); });
    if (rc != SQLITE_OK) return Failed(db, rc, "reading the entries");
    return {};
}

// Every entry a damaged file still holds, front to back and back to front, so one bad page loses
// only its own entries.
void SalvageEntries(sqlite3* db, const fs::path& path, const std::string& subsystem, MemoryPrefStore& cache) {
    for (const char* sql : {"SELECT key, value FROM prefs", "SELECT key, value FROM prefs ORDER BY key DESC"})
        SqliteFile::EachRow(db, sql, [&](sqlite3_stmt* s) { ReadEntry(s, path, subsystem, cache); });
}

}  // namespace

struct SqlitePrefStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool entriesRead = false;  ///< every entry of the file reached the cache

    /// Opens and checks the file, loads every entry into `cache`, prepares the writes and proves
    /// that a write goes through.
    Attempt Open(const fs::path& path, const std::string& subsystem, MemoryPrefStore& cache);
    /// Only reads the entries (for a place that takes no writes): read-only, and as an immutable file
    /// when even the read-only open needs to write its side files.
    Attempt Read(const fs::path& path, const std::string& subsystem, MemoryPrefStore& cache);

    ~Connection() {
        for (sqlite3_stmt* s : {upsert, remove, removeAll}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
};

Attempt SqlitePrefStore::Connection::Open(const fs::path& path, const std::string& subsystem,
                                          MemoryPrefStore& cache) {
    Connection& c = *this;
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failed(nullptr, rc, "opening");
    sqlite3_extended_result_codes(c.db, 1);
    // Until the file has passed its checks, closing it must not checkpoint into a damaged file.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);

    // Read-only checks first, so a damaged file is moved aside exactly as it was found.
    std::string text;
    if ((rc = SqliteFile::QueryText(c.db, "PRAGMA quick_check", &text)) != SQLITE_OK) {
        return Failed(c.db, rc, "integrity check");
    }
    if (text != "ok") return {Outcome::Damaged, "integrity check failed: " + text};
    bool fresh = false;
    Attempt schema = CheckSchema(c.db, &fresh);
    if (schema.outcome != Outcome::Ok) return schema;
    // The entries are read before anything is written, so a store that turns out unwritable still
    // hands over what it holds.
    if (!fresh) {
        Attempt load = LoadEntries(c.db, path, subsystem, cache);
        if (load.outcome != Outcome::Ok) return load;
    }
    c.entriesRead = true;

    // The switch to WAL is itself a write through a rollback journal, synced three times unless told
    // otherwise: an empty file has nothing a torn switch could lose (at worst it is found damaged
    // and started anew). Every commit after it is synced with synchronous=NORMAL (as WAL natively; the
    // web's mode: SqliteFile::JournalMode).
    if ((rc = sqlite3_exec(c.db, fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL", nullptr,
                           nullptr, nullptr)) != SQLITE_OK) {
        return Failed(c.db, rc, "setting synchronous mode");
    }
    const std::string journal = SqliteFile::JournalMode();
    if ((rc = SqliteFile::QueryText(c.db, ("PRAGMA journal_mode=" + journal).c_str(), &text)) != SQLITE_OK) {
        return Failed(c.db, rc, "switching to journal mode " + journal);
    }
    if (text != journal)
        Log().warn("{}: {} runs in journal mode {} (no {} here)", subsystem, path.string(), text, journal);
    if (fresh &&
        (rc = sqlite3_exec(c.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Failed(c.db, rc, "setting synchronous mode");
    }
    // A new file's table and the write check below are one transaction (a failure rolls both back
    // when the connection closes).
    if (fresh && (rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Failed(c.db, rc, "creating the prefs table");
    }
    // `value` has no declared type, so each entry keeps the storage class it was written with.
    if (fresh &&
        (rc = sqlite3_exec(c.db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                           nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Failed(c.db, rc, "creating the prefs table");
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&c.upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&c.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&c.removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
        if ((rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK) {
            return Failed(c.db, rc, "preparing statements");
        }
    }

    // A header can forbid writing (a write-version SQLite does not know) while reads work: prove a
    // write goes through now rather than fail at every set (an empty transaction would not notice).
    std::string version;
    if ((rc = SqliteFile::QueryText(c.db, "PRAGMA user_version", &version)) != SQLITE_OK ||
        (rc = sqlite3_exec(c.db, ("PRAGMA user_version=" + version).c_str(), nullptr, nullptr, nullptr)) !=
            SQLITE_OK ||
        (fresh && (rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)) {
        return Failed(c.db, rc, "writing");
    }
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

Attempt SqlitePrefStore::Connection::Read(const fs::path& path, const std::string& subsystem,
                                          MemoryPrefStore& cache) {
    Attempt last;
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3_close_v2(db);
        db = nullptr;
        cache.DeleteAll();
        int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc != SQLITE_OK) {
            last = Failed(nullptr, rc, "opening to read");
            continue;
        }
        sqlite3_extended_result_codes(db, 1);
        bool fresh = false;
        last = CheckSchema(db, &fresh);
        if (last.outcome == Outcome::Ok && !fresh) last = LoadEntries(db, path, subsystem, cache);
        if (last.outcome == Outcome::Ok) break;
    }
    sqlite3_close_v2(db);
    db = nullptr;
    if (last.outcome != Outcome::Ok) cache.DeleteAll();
    return last;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const fs::path& path, std::string subsystem) {
    return std::make_unique<SqlitePrefStore>(path, std::move(subsystem));
}

SqlitePrefStore::SqlitePrefStore(const fs::path& path, std::string subsystem)
    : m_path(path), m_subsystem(std::move(subsystem)) {
    const char* sub = m_subsystem.c_str();
    const std::optional<uintmax_t> shortFile = SqliteFile::ShortFile(path);
    auto conn = std::make_unique<Connection>();
    Attempt attempt = conn->Open(path, m_subsystem, m_cache);
    if (shortFile && attempt.outcome != Outcome::Damaged) SqliteFile::SayStartedFresh(path, sub, *shortFile);
    std::error_code ec;
    std::string blocked;
    if (attempt.outcome == Outcome::Unwritable && fs::is_regular_file(path, ec)) {
        blocked = SqliteFile::WritesBlockedAt(path, attempt.rc);
        // Nothing in the way, yet no write goes through: the file itself is at fault.
        if (blocked.empty())
            attempt = {Outcome::Damaged, "SQLite cannot write to it: " + attempt.reason, attempt.rc};
    }
    if (attempt.outcome == Outcome::Damaged) {
        // Whatever can still be read moves to the fresh store: all of it when the checks failed only
        // at writing, else what a repaired copy still reads.
        std::vector<std::string> repaired;
        if (!conn->entriesRead) {
            conn.reset();
            m_cache.DeleteAll();
            SqliteFile::Salvage(
                path, [&](sqlite3* db) { SalvageEntries(db, path, m_subsystem, m_cache); }, &repaired);
        }
        const auto carried = m_cache.Keys();
        conn.reset();
        m_cache.DeleteAll();
        fs::path dest = SqliteFile::MoveAside(path, ec);
        if (ec) {
            for (const auto& [key, value] : carried) PutInCache(key, value);
            Log().error(
                "{}: {} is damaged ({}) and could not be moved aside ({}); settings will not be "
                "saved this run",
                sub, path.string(), attempt.reason, ec.message());
            return;
        }
        Log().error("{}: {} is damaged ({}); moved it to {} and started a fresh store{}", sub, path.string(),
                    attempt.reason, dest.string(), SqliteFile::KeptNote(carried.size(), "entries", repaired));
        conn = std::make_unique<Connection>();
        attempt = conn->Open(path, m_subsystem, m_cache);
        if (attempt.outcome == Outcome::Ok) {
            m_db = std::move(conn);
            // Called while the store is made: this class's own versions, named so.
            SqlitePrefStore::BeginBatch();
            for (const auto& [key, value] : carried) {
                if (const int* i = std::get_if<int>(&value))
                    SqlitePrefStore::SetInt(key, *i);
                else
                    SqlitePrefStore::SetString(key, std::get<std::string>(value));
            }
            SqlitePrefStore::EndBatch();
            return;
        }
        for (const auto& [key, value] : carried) PutInCache(key, value);
    }
    if (attempt.outcome == Outcome::Busy) {
        // Said once; whatever was read stays, and this run saves nothing rather than wait at each set.
        Log().error(
            "{}: cannot open {} for writing: another program holds it ({}); this run keeps "
            "settings in memory and saves nothing",
            sub, path.string(), attempt.reason);
        if (!conn->entriesRead) m_cache.DeleteAll();
        return;
    }
    if (attempt.outcome == Outcome::Unwritable && !blocked.empty()) {
        m_cache.DeleteAll();
        if (Attempt read = conn->Read(path, m_subsystem, m_cache); read.outcome == Outcome::Ok) {
            Log().error(
                "{}: {} cannot be written ({}); progress is read from it but will not be saved "
                "this run",
                sub, path.string(), blocked);
            return;
        }
    }
    if (attempt.outcome != Outcome::Ok) {
        Log().error("{}: cannot open {} ({}); settings will not be saved this run", sub, path.string(),
                    attempt.reason);
        m_cache.DeleteAll();
        return;
    }
    m_db = std::move(conn);
}

void SqlitePrefStore::PutInCache(const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        m_cache.SetInt(key, *i);
    else
        m_cache.SetString(key, std::get<std::string>(value));
}

SqlitePrefStore::~SqlitePrefStore() = default;

int SqlitePrefStore::GetInt(const std::string& key, int def) const { return m_cache.GetInt(key, def); }

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& def) const {
    return m_cache.GetString(key, def);
}

bool SqlitePrefStore::HasKey(const std::string& key) const { return m_cache.HasKey(key); }

std::vector<std::pair<std::string, PrefValue>> SqlitePrefStore::Keys() const { return m_cache.Keys(); }

void SqlitePrefStore::SetInt(const std::string& key, int value) {
    m_cache.SetInt(key, value);
    if (!m_db) return;
    sqlite3_bind_text(m_db->upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_db->upsert, 2, value);
    Commit(m_db->upsert, "\"" + key + "\"");
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    m_cache.SetString(key, value);
    if (!m_db) return;
    sqlite3_bind_text(m_db->upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_db->upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    Commit(m_db->upsert, "\"" + key + "\"");
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    m_cache.DeleteKey(key);
    if (!m_db) return;
    sqlite3_bind_text(m_db->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Commit(m_db->remove, "the removal of \"" + key + "\"");
}

void SqlitePrefStore::DeleteAll() {
    m_cache.DeleteAll();
    if (!m_db) return;
    Commit(m_db->removeAll, "the removal of every entry");
}

void SqlitePrefStore::BeginBatch() {
    if (m_batchDepth++ > 0 || !m_db) return;
    // IMMEDIATE takes the write lock now, so no write of the batch can fail on a busy file later.
    if (sqlite3_exec(m_db->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Log().error("{}: could not start a batch in {}: {}", m_subsystem, m_path.string(),
                    sqlite3_errmsg(m_db->db));
}

void SqlitePrefStore::EndBatch() {
    if (m_batchDepth == 0) {
        assert(false && "SqlitePrefStore::EndBatch without BeginBatch");
        return;
    }
    if (--m_batchDepth > 0 || !m_db || sqlite3_get_autocommit(m_db->db)) return;
    if (sqlite3_exec(m_db->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log().error("{}: could not save a batch in {}: {}", m_subsystem, m_path.string(),
                    sqlite3_errmsg(m_db->db));
        sqlite3_exec(m_db->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqlitePrefStore::Commit(sqlite3_stmt* stmt, const std::string& what) {
    // Outside a batch the statement is its own transaction, durable once step returns.
    const int rc = sqlite3_step(stmt);
    const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    if (rc == SQLITE_DONE) {
        if (m_failedWrites > 0)
            Log().info("{}: saving to {} again ({} earlier writes were not saved)", m_subsystem,
                       m_path.string(), m_failedWrites);
        m_failedWrites = 0;
    } else if (!busy && ++m_failedWrites == 1) {
        // The entry stays in memory, so this run goes on as if it were saved. Said once per spell of
        // failures, not at every set.
        Log().error("{}: could not save {} in {}: {}", m_subsystem, what, m_path.string(),
                    sqlite3_errmsg(m_db->db));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (busy) {
        // Another program took the file after it opened: keep to memory rather than wait at each set.
        Log().error("{}: another program holds {}; this run keeps settings in memory and saves nothing more",
                    m_subsystem, m_path.string());
        m_db.reset();
    }
}

}  // namespace pw
