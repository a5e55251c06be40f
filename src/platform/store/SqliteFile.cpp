/*
 * Opens SQLite files with checks and recovers rows from damaged ones. OpenOrReplace drives the
 * recovery: it runs the caller's open callback and, on damage, lets Salvage read a repaired copy,
 * has MoveAside rename the original, and runs the callback again on the freed path. The other
 * helpers are steps for such a callback: OpenChecked comes first and leaves checkpoints on close
 * disabled, and MarkHealthy comes last. Nothing is remembered between calls; state lives in the
 * connection and in the files.
 */
#include "platform/store/SqliteFile.h"

#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

// A second game instance holding a write lock gets this long before a write is given up.
constexpr int kBusyTimeoutMs = 250;
// The database header (sqlite.org/fileformat.html): a file shorter than it holds no store.
constexpr uintmax_t kHeaderBytes = 100;
// The page size SQLite gives the game's stores (its default).
constexpr uint32_t kPageSize = 4096;

// Gives local time to the second. Two calls within one second return the same text, so MoveAside
// adds a counter.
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
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    Outcome outcome =
        (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) ? Outcome::Damaged : Outcome::Unavailable;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) outcome = Outcome::Busy;
    // The connection's message describes its most recent call, so Failed must run before `db` is
    // used again.
    return {outcome, step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

int SqliteFile::QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            // The text belongs to the statement and is gone after finalize, so it is copied out
            // first.
            const unsigned char* text = sqlite3_column_text(s, 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // No row at all counts as success with an empty text; on an error `out` keeps its old
            // content.
            out->clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc;
}

std::string SqliteFile::ColumnString(sqlite3_stmt* s, int col) {
    const void* bytes = sqlite3_column_text(s, col);
    // The byte count is asked for after the text conversion, so it matches the UTF-8 form; passing
    // it keeps embedded zero bytes.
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
    // A sound file answers with the single row "ok". Otherwise the rows describe problems, and
    // QueryText takes the first as the reason.
    if ((rc = QueryText(*db, "PRAGMA quick_check", &text)) != SQLITE_OK) {
        Attempt failed = Failed(*db, rc, "integrity check");
        // A header field SQLite refuses (an unknown schema format) fails here as a plain error.
        if ((rc & 0xff) == SQLITE_ERROR) failed.outcome = Outcome::Damaged;
        return failed;
    }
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
    // SQLite answers with the mode now in force, and a declined switch is no error, so only this
    // comparison reveals it.
    if (text != JournalMode())
        Log().warn("{}: {} runs in journal mode {} (no {} here)", subsystem, path.string(), text,
                   JournalMode());
    // Left at OFF, the connection would go on without any syncing after the switch.
    if (fresh && (rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failed(db, rc, "setting synchronous mode");
    return {};
}

void SqliteFile::MarkHealthy(sqlite3* db) {
    // Undoes the setting made in OpenChecked; a connection closed before this point leaves its
    // -wal unmerged.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

SqliteFile::Attempt SqliteFile::OpenOrReplace(const fs::path& path, const char* subsystem,
                                              const char* whatIsLost, const char* rows,
                                              const std::function<Attempt()>& open,
                                              const std::function<size_t(sqlite3*)>& salvage) {
    // Measured before `open` runs, since opening may write a new database over the short file.
    const std::optional<uintmax_t> shortFile = ShortFile(path);
    Attempt attempt = open();
    if (shortFile && attempt.outcome != Outcome::Damaged) SayStartedFresh(path, subsystem, *shortFile);
    if (attempt.outcome == Outcome::Damaged) {
        size_t kept = 0;
        std::vector<std::string> repaired;
        // Salvage's result is not needed: when no copy can be made, `kept` stays 0 and KeptNote
        // says nothing could be read.
        Salvage(
            path, [&](sqlite3* db) { kept = salvage(db); }, &repaired);
        std::error_code ec;
        fs::path dest = MoveAside(path, ec);
        if (ec) {
            Log().error("{}: {} is damaged ({}) and could not be moved aside ({}); {} this run", subsystem,
                        path.string(), attempt.reason, ec.message(), whatIsLost);
            // With the damaged file still in place a second open would only meet it again, so this
            // ends as Unavailable with the original reason.
            return {Outcome::Unavailable, attempt.reason};
        }
        Log().error("{}: {} is damaged ({}); moved it to {} and started a fresh one{}", subsystem,
                    path.string(), attempt.reason, dest.string(), KeptNote(kept, rows, repaired));
        // Tried once only: if this attempt fails too, even as Damaged, it is logged below and
        // returned without another replacement.
        attempt = open();
    }
    if (attempt.outcome != Outcome::Ok && attempt.outcome != Outcome::Busy)
        Log().error("{}: cannot open {} ({}); {} this run", subsystem, path.string(), attempt.reason,
                    whatIsLost);
    return attempt;
}

SqliteFile::Attempt SqliteFile::ProveWritable(sqlite3* db, const fs::path& path) {
    std::string version;
    int rc = QueryText(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, ("PRAGMA user_version=" + version).c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    Attempt failed = Failed(db, rc, "writing");
    // For example, an unknown write version in the header makes SQLite treat the file as
    // read-only, which Failed calls Unavailable. If folder and file accept writes, the file itself
    // is to blame and becomes Damaged, so it can be replaced.
    if (failed.outcome == Outcome::Unavailable && WritesBlockedAt(path, rc).empty())
        failed = {Outcome::Damaged, "SQLite cannot write to it: " + failed.reason};
    return failed;
}

std::string SqliteFile::WritesBlockedAt(const fs::path& file, int rc) {
    // A bare file name has an empty parent path, which statvfs and access could not look up.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // SQLite's own result comes first, as space may have been freed since the write failed.
    if ((rc & 0xff) == SQLITE_FULL) return "the disk is full";
    struct statvfs vfs {};
    if (statvfs(dir.c_str(), &vfs) == 0) {
        if (vfs.f_flag & ST_RDONLY) return "the file system is read-only";
        if (vfs.f_bavail == 0) return "the disk is full";
    }
    // The folder matters as much as the file, because SQLite creates its journal or -wal there.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "the folder is read-only";
    if (access(file.c_str(), W_OK) != 0) return "the file is read-only";
    return {};
}

std::optional<uintmax_t> SqliteFile::ShortFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size >= kHeaderBytes) return std::nullopt;
    // A store's first commit may still sit in its -wal: then the file is not empty.
    const uintmax_t wal = fs::file_size(path.string() + "-wal", ec);
    // A missing -wal sets `ec` and counts as empty.
    if (!ec && wal > 0) return std::nullopt;
    return size;
}

void SqliteFile::SayStartedFresh(const fs::path& path, const char* subsystem, uintmax_t size) {
    Log().warn("{}: {} holds {} byte{}, no store; started a fresh one over it", subsystem, path.string(),
               size, size == 1 ? "" : "s");
}

std::vector<std::string> SqliteFile::RepairHeader(std::string& h, uintmax_t fileSize) {
    std::vector<std::string> repaired;
    if (h.size() < kHeaderBytes) return repaired;
    auto u8 = [&h](size_t at) { return static_cast<unsigned char>(h[at]); };
    // Header numbers are big-endian: the bytes 0x10 0x00 at offset 16 read as 4096.
    auto u16 = [&](size_t at) { return unsigned(u8(at)) << 8 | u8(at + 1); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) << 16 | u16(at + 2); };
    auto put = [&h](size_t at, uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, v >>= 8) h[at + i] = static_cast<char>(v & 0xff);
    };
    // `wrong` is evaluated at each call, on a header that already has the earlier repairs, so the
    // order of the calls below matters.
    auto fix = [&](bool wrong, const char* name, const std::function<void()>& set) {
        if (!wrong) return;
        set();
        repaired.emplace_back(name);
    };
    static const char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    fix(h.compare(0, sizeof kMagic, std::string_view(kMagic, sizeof kMagic)) != 0, "magic text",
        [&] { h.replace(0, sizeof kMagic, kMagic, sizeof kMagic); });
    const unsigned rawPage = u16(16);
    // A power of two shares no bit with its predecessor: 4096 & 4095 is 0, while 5000 & 4999 is
    // 4992. The value 1 stands for 65536, which does not fit in two bytes.
    const bool pageOk =
        rawPage == 1 || (rawPage >= 512 && rawPage <= 32768 && (rawPage & (rawPage - 1)) == 0);
    fix(!pageOk, "page size", [&] { put(16, kPageSize, 2); });
    // Read again after the repair, because the page count below divides by it.
    const uintmax_t page = u16(16) == 1 ? 65536 : u16(16);
    // The game's stores run in WAL (2); a lone wrong version takes the other's value.
    const bool writeOk = u8(18) == 1 || u8(18) == 2, readOk = u8(19) == 1 || u8(19) == 2;
    fix(!writeOk, "write version", [&] { h[18] = static_cast<char>(readOk ? u8(19) : 2); });
    // Byte 18 is valid by now. If both versions were wrong, it has just become 2 and is copied
    // here.
    fix(!readOk, "read version", [&] { h[19] = h[18]; });
    fix(u8(20) != 0, "reserved space", [&] { h[20] = 0; });
    fix(u8(21) != 64 || u8(22) != 32 || u8(23) != 32, "payload fractions", [&] {
        h[21] = 64;
        h[22] = 32;
        h[23] = 32;
    });
    // Rounds up so that a partial last page counts: 10000 bytes in pages of 4096 give 14095 / 4096
    // = 3.
    const uint32_t pages = static_cast<uint32_t>((fileSize + page - 1) / page);
    fix(u32(28) != pages, "page count", [&] { put(28, pages, 4); });
    // The first freelist page and the number of free pages must both be zero or both be set.
    // Clearing them loses no rows, since free pages hold none.
    fix(u32(32) > pages || (u32(32) == 0) != (u32(36) == 0), "freelist", [&] {
        put(32, 0, 4);
        put(36, 0, 4);
    });
    fix(u32(44) < 1 || u32(44) > 4, "schema format", [&] { put(44, 4, 4); });
    // With these fields set, SQLite would expect pointer-map pages among the data.
    fix(u32(52) != 0 || u32(64) != 0, "auto-vacuum", [&] {
        put(52, 0, 4);
        put(64, 0, 4);
    });
    fix(u32(56) != 1, "text encoding", [&] { put(56, 1, 4); });
    // Offsets 72 to 91 must be zero. The search returns the first nonzero position from 72 on; 92
    // or more, or npos, means they are.
    fix(h.find_first_not_of('\0', 72) < 92, "reserved bytes", [&] { h.replace(72, 20, 20, '\0'); });
    return repaired;
}

bool SqliteFile::Salvage(const fs::path& path, const std::function<void(sqlite3*)>& read,
                         std::vector<std::string>* repaired) {
    const std::string copy = path.string() + ".salvage";
    auto removeCopy = [&copy] {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy + suffix, ignored);
    };
    // Leftovers of an interrupted run would make copy_file fail, as it does not overwrite, and an
    // old -wal could be replayed into the new copy.
    removeCopy();
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    // The -wal can hold commits that have not reached the main file. SQLite finds it only under
    // the copy's own name.
    if (!ec && fs::exists(path.string() + "-wal", ec))
        fs::copy_file(path.string() + "-wal", copy + "-wal", ec);
    if (ec) {
        removeCopy();
        return false;
    }
    {
        // The enclosing block closes the stream, flushing the repaired header before SQLite opens
        // the copy.
        std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
        std::string header(kHeaderBytes, '\0');
        f.read(header.data(), static_cast<std::streamsize>(header.size()));
        // A file under 100 bytes shrinks the buffer to what was read, and RepairHeader then leaves
        // it alone.
        header.resize(static_cast<size_t>(f.gcount()));
        *repaired = RepairHeader(header, fs::file_size(copy, ec));
        if (!repaired->empty()) {
            f.clear();
            f.seekp(0);
            f.write(header.data(), static_cast<std::streamsize>(header.size()));
        }
    }
    sqlite3* db = nullptr;
    // Read-write because recovering the copied -wal may need writes; without the create flag a
    // missing copy fails instead of opening empty.
    const bool opened = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_extended_result_codes(db, 1);
        read(db);
    }
    // Needed even after a failed open, which can still hand back a handle; null is accepted. It
    // precedes the removal so the files are no longer in use.
    sqlite3_close_v2(db);
    removeCopy();
    return opened;
}

int SqliteFile::EachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Column data lasts only until the next step, so the callback must copy what it keeps.
        // Rows delivered before an error stay delivered.
        row(s);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteFile::KeptNote(size_t kept, const char* rows, const std::vector<std::string>& repaired) {
    std::string fields;
    // With 3 "entries" kept and two repaired fields, the note reads " with the 3 entries that
    // could still be read (after repairing its header's magic text, page size)".
    for (const std::string& f : repaired) fields += (fields.empty() ? "" : ", ") + f;
    const std::string after = fields.empty() ? "" : " (after repairing its header's " + fields + ")";
    if (kept == 0) return fmt::format("; none of its {} could be read{}", rows, after);
    return fmt::format(" with the {} {} that could still be read{}", kept, rows, after);
}

// The side files go first, since a stale -wal left beside a fresh database would be replayed into it.
fs::path SqliteFile::MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string stamp = Timestamp();
    std::string dest;
    // The first candidate carries no number, later ones end in -2, -3 and so on. Checking matters
    // because rename replaces an existing file silently.
    for (int n = 1;; ++n) {
        dest = file.string() + ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code probe;
        if (!fs::exists(dest, probe) && !fs::exists(dest + "-wal", probe)) break;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, dest + suffix, ec);
        // Stops before the main file is touched. The name is returned on failure too, so the
        // caller must look at `ec`.
        if (ec) return dest;
    }
    fs::rename(file, dest, ec);
    return dest;
}

}  // namespace pw
