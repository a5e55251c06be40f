#include "platform/store/SqliteFile.h"

#include <sqlite3.h>

#include <ctime>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

// A second game instance holding a write lock gets this long before a write is given up.
constexpr int kBusyTimeoutMs = 250;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

SqliteFile::Attempt SqliteFile::Failed(sqlite3* db, int rc, const std::string& step) {
    int primary = rc & 0xff;
    Outcome outcome =
        (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) ? Outcome::Damaged : Outcome::Unavailable;
    return {outcome, step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

int SqliteFile::QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out->clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc;
}

std::string SqliteFile::ColumnString(sqlite3_stmt* s, int col) {
    const void* bytes = sqlite3_column_text(s, col);
    return bytes ? std::string(static_cast<const char*>(bytes), sqlite3_column_bytes(s, col)) : std::string();
}

int SqliteFile::TableColumns(sqlite3* db, const std::string& table,
                             std::vector<std::pair<std::string, int>>* out) {
    out->clear();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1)", -1, &s, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        out->emplace_back(ColumnString(s, 0), sqlite3_column_int(s, 1));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteFile::Attempt SqliteFile::OpenChecked(const fs::path& path, sqlite3** db) {
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failed(nullptr, rc, "opening");
    sqlite3_extended_result_codes(*db, 1);
    // Until the file has passed its checks, closing it must not checkpoint into a damaged file.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    // Read-only checks first, so a damaged file is moved aside exactly as it was found.
    std::string text;
    if ((rc = QueryText(*db, "PRAGMA quick_check", &text)) != SQLITE_OK)
        return Failed(*db, rc, "integrity check");
    if (text != "ok") return {Outcome::Damaged, "integrity check failed: " + text};
    return {};
}

const char* SqliteFile::JournalMode() {
#ifdef __EMSCRIPTEN__
    return "delete";
#else
    return "wal";
#endif
}

SqliteFile::Attempt SqliteFile::UseWal(sqlite3* db, const fs::path& path, const char* subsystem, bool fresh) {
    // The switch to WAL is itself a write through a rollback journal: synced three times (journal,
    // folder, file) unless told otherwise. An empty file has nothing a torn switch could lose; at
    // worst it is found damaged and started anew.
    int rc = sqlite3_exec(db, fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc, "setting synchronous mode");
    std::string text;
    const std::string pragma = std::string("PRAGMA journal_mode=") + JournalMode();
    if ((rc = QueryText(db, pragma.c_str(), &text)) != SQLITE_OK)
        return Failed(db, rc, std::string("switching to journal mode ") + JournalMode());
    if (text != JournalMode())
        Log().warn("{}: {} runs in journal mode {} (no {} here)", subsystem, path.string(), text,
                   JournalMode());
    if (fresh && (rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failed(db, rc, "setting synchronous mode");
    return {};
}

void SqliteFile::MarkHealthy(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

SqliteFile::Attempt SqliteFile::OpenOrReplace(const fs::path& path, const char* subsystem,
                                              const char* whatIsLost, const std::function<Attempt()>& open) {
    Attempt attempt = open();
    if (attempt.outcome == Outcome::Damaged) {
        std::error_code ec;
        fs::path dest = MoveAside(path, ec);
        if (ec) {
            Log().error("{}: {} is damaged ({}) and could not be moved aside ({}); {} this run", subsystem,
                        path.string(), attempt.reason, ec.message(), whatIsLost);
            return {Outcome::Unavailable, attempt.reason};
        }
        Log().error("{}: {} is damaged ({}); moved it to {} and started a fresh store", subsystem,
                    path.string(), attempt.reason, dest.string());
        attempt = open();
    }
    if (attempt.outcome != Outcome::Ok)
        Log().error("{}: cannot open {} ({}); {} this run", subsystem, path.string(), attempt.reason,
                    whatIsLost);
    return attempt;
}

// The side files go first, since a stale -wal left beside a fresh database would be replayed into it.
fs::path SqliteFile::MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string stamp = Timestamp();
    std::string dest;
    for (int n = 1;; ++n) {
        dest = file.string() + ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code probe;
        if (!fs::exists(dest, probe) && !fs::exists(dest + "-wal", probe)) break;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, dest + suffix, ec);
        if (ec) return dest;
    }
    fs::rename(file, dest, ec);
    return dest;
}

}  // namespace pw
