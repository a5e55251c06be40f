/*
 * Keeps analytics events in a SQLite file, or in an in-memory database when the file cannot be
 * used, up to a fixed capacity beyond which the oldest are deleted and counted as dropped. Open
 * checks or creates the schema, salvages what a damaged file still holds and hands a Connection
 * with prepared statements to the queue. Append sends an event through Write, which does its work
 * in one transaction. When another program holds the file, events wait in m_waiting and Flush
 * writes them ahead of newer ones. Events and Export read the stored rows first, then the waiting
 * ones.
 */
#include "platform/sdk/AnalyticsQueue.h"

#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"
#include "platform/store/SqliteFile.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

using Outcome = SqliteFile::Outcome;
using Attempt = SqliteFile::Attempt;
using Columns = std::vector<std::pair<std::string, int>>;

// The number is 1 for the primary key column and 0 for the rest. CheckSchema compares the whole
// list, so names and order must match kSchema; a column added in only one place would make a newly
// created file count as damaged at its next open.
const Columns kEventColumns = {{"id", 1},   {"session", 0}, {"seq", 0},   {"wall", 0},  {"game", 0},
                               {"kind", 0}, {"status", 0},  {"texts", 0}, {"value", 0}, {"dimension", 0}};
const Columns kMetaColumns = {{"key", 1}, {"value", 0}};

// One transaction, so a new file is synced once.
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE events (id INTEGER PRIMARY KEY, session TEXT NOT NULL, seq INTEGER NOT NULL, "
    "wall INTEGER NOT NULL, game REAL NOT NULL, kind TEXT NOT NULL, status TEXT NOT NULL, "
    "texts TEXT NOT NULL, value REAL, dimension TEXT NOT NULL);"
    "CREATE INDEX events_session ON events (session, seq);"
    "CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO meta VALUES ('dropped', 0);"
    "COMMIT;";

// Accepts our own tables or an empty file (`fresh`); anything else is damage.
Attempt CheckSchema(sqlite3* db, bool* fresh) {
    Columns events, meta;
    int rc = SqliteFile::TableColumns(db, "events", &events);
    if (rc == SQLITE_OK) rc = SqliteFile::TableColumns(db, "meta", &meta);
    if (rc != SQLITE_OK) return SqliteFile::Failed(db, rc, "reading the schema");
    // Only a file with neither table can be fresh. If just one of the two exists, the comparison
    // further down reports damage.
    if (events.empty() && meta.empty()) {
        std::string tables;
        // SQLite's own sqlite_ tables do not count. A database holding somebody else's tables is
        // reported as damaged, so our schema is not created among them.
        rc = SqliteFile::QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'",
                                   &tables);
        if (rc != SQLITE_OK) return SqliteFile::Failed(db, rc, "reading the schema");
        if (tables != "0") return {Outcome::Damaged, "wrong schema: no events table"};
        *fresh = true;
        return {};
    }
    if (events != kEventColumns || meta != kMetaColumns)
        return {Outcome::Damaged, "wrong schema: not an event queue"};
    return {};
}

// ReadEvent's column offsets and the insert statement's parameters ?1 to ?9 follow this same
// order, so a change here has to be made in all three.
constexpr const char* kEventColumnsSql = "session, seq, wall, game, kind, status, texts, value, dimension";

// The event of the current row, its columns from `col` on in kEventColumnsSql's order.
AnalyticsEvent ReadEvent(sqlite3_stmt* s, int col) {
    // `col` is 0 when the select starts with the session, as in Events, and 1 when the row id
    // comes first, as in the salvage.
    AnalyticsEvent e;
    e.session = SqliteFile::ColumnString(s, col);
    e.seq = sqlite3_column_int64(s, col + 1);
    e.wallMs = sqlite3_column_int64(s, col + 2);
    e.gameTime = sqlite3_column_double(s, col + 3);
    e.kind = SqliteFile::ColumnString(s, col + 4);
    e.status = SqliteFile::ColumnString(s, col + 5);
    // Texts that do not parse, or are not an array, leave the list empty, and elements that are
    // not strings are skipped. The rest of the event is still returned.
    const Result<nlohmann::ordered_json> texts =
        TryParseJson(SqliteFile::ColumnString(s, col + 6), "analytics queue texts");
    if (texts && texts->is_array())
        for (const auto& t : *texts)
            if (t.is_string()) e.texts.push_back(t.get<std::string>());
    // NULL means no value was sent, which must stay distinct from a stored 0.
    if (sqlite3_column_type(s, col + 7) != SQLITE_NULL) e.value = sqlite3_column_double(s, col + 7);
    e.dimension = SqliteFile::ColumnString(s, col + 8);
    return e;
}

// The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool Busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Reads the single number a query gives. A failed query or an empty result also gives 0, so
// callers cannot tell those from a real 0.
int64_t QueryInt(sqlite3* db, const char* sql) {
    std::string text;
    if (SqliteFile::QueryText(db, sql, &text) != SQLITE_OK || text.empty()) return 0;
    return std::stoll(text);
}

}  // namespace

// Owns the database handle and its statements. A null `insert` marks a connection whose opening
// did not get as far as preparing statements; the queue's constructor, Append and Events test it
// before using the database.
struct AnalyticsQueue::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* trim = nullptr;
    sqlite3_stmt* addDropped = nullptr;

    /// Opens `path` (":memory:" for none), checks or creates the schema and prepares the statements.
    Attempt Open(const std::string& path, bool onDisk);

    ~Connection() {
        // Statements go before the handle they belong to. Finalizing or closing null does nothing,
        // so a connection whose Open stopped halfway can be destroyed as well.
        for (sqlite3_stmt* s : {insert, trim, addDropped}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
};

Attempt AnalyticsQueue::Connection::Open(const std::string& path, bool onDisk) {
    Attempt checked = SqliteFile::OpenChecked(path, &db);
    if (checked.outcome != Outcome::Ok) return checked;
    bool fresh = false;
    Attempt schema = CheckSchema(db, &fresh);
    if (schema.outcome != Outcome::Ok) return schema;
    if (onDisk) {
        Attempt wal = SqliteFile::UseWal(db, path, "analytics", fresh);
        if (wal.outcome != Outcome::Ok) return wal;
    }
    int rc = SQLITE_OK;
    // The tables must exist before the statements below are prepared, since preparing SQL against
    // a missing table fails.
    if (fresh && (rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return SqliteFile::Failed(db, rc, "creating the queue");
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&insert,
         "INSERT INTO events (session, seq, wall, game, kind, status, texts, value, dimension) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"},
        {&trim, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)"},
        {&addDropped, "UPDATE meta SET value = value + ?1 WHERE key = 'dropped'"},
    };
    for (const auto& [stmt, sql] : statements)
        if ((rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK)
            return SqliteFile::Failed(db, rc, "preparing statements");
    // A header can forbid writing while reads work (every event would then be lost), and another
    // program may hold the file: both show now, after the one wait of the open, not at each event.
    if (onDisk) {
        // A Busy result is returned with all three statements already prepared;
        // AnalyticsQueue::Open relies on this to keep the connection. Any result but Ok also
        // returns before the file is marked healthy.
        Attempt writable = SqliteFile::ProveWritable(db, path);
        if (writable.outcome == Outcome::Damaged) return writable;
        sqlite3_busy_timeout(db, 0);  // play never waits on a write: a held file keeps events in memory
        if (writable.outcome != Outcome::Ok) return writable;
    }
    SqliteFile::MarkHealthy(db);
    return {};
}

// Tries the file first and falls back to an in-memory database, so the caller gets a queue object
// either way. Salvaged events are written last, once the queue with its capacity exists.
std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const fs::path& path, size_t capacity) {
    assert(capacity >= 1 && "an analytics queue needs room for at least one event");
    // The assert is gone in builds with NDEBUG. With a capacity of 0, Write would skip every
    // event.
    if (capacity < 1) capacity = 1;
    std::unique_ptr<Connection> conn;
    bool persistent = false, held = false;
    std::vector<AnalyticsEvent> salvaged;
    int64_t salvagedDropped = 0;
    if (!path.empty()) {
        // Every event a damaged file still holds, front to back and back to front (one bad page
        // loses only its own rows), in their order.
        auto salvage = [&](sqlite3* db) {
            // Keyed by row id, so rows met in both passes are kept once and come out in ascending
            // order. If rows 40 to 50 of 100 cannot be read, the forward pass gives 1 to 39 and
            // the backward pass 100 down to 51.
            std::map<int64_t, AnalyticsEvent> rows;
            const std::string columns = std::string("id, ") + kEventColumnsSql;
            for (const char* order : {"", " DESC"}) {
                const std::string sql = "SELECT " + columns + " FROM events ORDER BY id" + order;
                SqliteFile::EachRow(db, sql.c_str(), [&](sqlite3_stmt* s) {
                    rows.emplace(sqlite3_column_int64(s, 0), ReadEvent(s, 1));
                });
            }
            salvagedDropped = QueryInt(db, "SELECT value FROM meta WHERE key = 'dropped'");
            for (auto& [id, e] : rows) salvaged.push_back(std::move(e));
            return salvaged.size();
        };
        const Attempt attempt = SqliteFile::OpenOrReplace(
            path, "analytics", "events are kept in memory only", "events",
            [&] {
                conn = std::make_unique<Connection>();
                Attempt a = conn->Open(path.string(), true);
                // A file another program holds is read and kept; writes wait for it.
                if (a.outcome == Outcome::Busy && conn->insert) return a;
                // Drops the failed connection, which closes its handle before OpenOrReplace goes
                // on. A null `conn` afterwards leads to the in-memory fallback below.
                if (a.outcome != Outcome::Ok) conn.reset();
                return a;
            },
            salvage);
        persistent = conn && (attempt.outcome == Outcome::Ok || attempt.outcome == Outcome::Busy);
        held = persistent && attempt.outcome == Outcome::Busy;
    }
    if (!conn) {
        // Salvaged events are carried only into a fresh file, not into the in-memory queue.
        salvaged.clear();
        conn = std::make_unique<Connection>();
        // An in-memory database only fails when memory is gone; the queue then drops every event.
        if (conn->Open(":memory:", false).outcome != Outcome::Ok)
            Log().error("analytics: no in-memory queue");
    }
    if (!persistent) capacity = std::min(capacity, kMemoryCapacity);
    auto queue = std::unique_ptr<AnalyticsQueue>(new AnalyticsQueue(std::move(conn), persistent, capacity));
    // Must be set before SayHeld, which names the path in its log line.
    queue->m_path = path;
    if (held) queue->SayHeld();
    // Going through Write applies the capacity here too: with room for 100 and 130 salvaged
    // events, the oldest 30 are skipped and added to the dropped count along with the old file's
    // own.
    if ((!salvaged.empty() || salvagedDropped > 0) &&
        queue->Write(salvaged.data(), salvaged.size(), salvagedDropped) != SQLITE_OK)
        Log().error("analytics: could not carry {} events into the fresh queue: {}", salvaged.size(),
                    sqlite3_errmsg(queue->m_db->db));
    return queue;
}

// Caches the row count and the dropped count, so that Write need not query them for each event.
// From here on Write updates both, and only after a commit.
AnalyticsQueue::AnalyticsQueue(std::unique_ptr<Connection> db, bool persistent, size_t capacity)
    : m_db(std::move(db)), m_persistent(persistent), m_capacity(capacity) {
    if (!m_db->insert) return;
    m_size = static_cast<size_t>(QueryInt(m_db->db, "SELECT count(*) FROM events"));
    m_dropped = QueryInt(m_db->db, "SELECT value FROM meta WHERE key = 'dropped'");
}

AnalyticsQueue::~AnalyticsQueue() {
    // A destructor must not throw; a failed last write or log line loses only what it was about.
    try {
        Flush();
        if (!m_waiting.empty())
            Log().error(
                "analytics: {} events that waited in memory are lost: {} is still held by another program",
                m_waiting.size(), m_path.string());
    } catch (...) {
    }
}

// Tries the waiting events first. If they still cannot be written, the new event joins the end of
// the line instead of going straight to the file, which keeps the stored order the order of
// sending.
void AnalyticsQueue::Append(const AnalyticsEvent& e) {
    if (!m_db->insert) return;
    if (!m_waiting.empty()) Flush();
    if (m_waiting.empty()) {
        const int rc = Write(&e, 1, 0);
        if (rc == SQLITE_OK) {
            // Reached when the file was found held but nothing had to wait, for instance when it
            // was busy during Open and free by the first event.
            if (m_held) SayFree(0);
            return;
        }
        // Only a held file makes an event wait. After any other error the event is logged and let
        // go.
        if (!Busy(rc)) {
            Log().error("analytics: could not queue a {} event: {}", e.kind, sqlite3_errmsg(m_db->db));
            return;
        }
        SayHeld();
    }
    Hold(e);
}

// Bounds the memory used while the file is held: at the limit the oldest waiting event makes room.
// The loss is counted in m_heldDropped, which Flush later adds to the stored count.
void AnalyticsQueue::Hold(AnalyticsEvent e) {
    if (m_waiting.size() >= kWaitingLimit) {
        m_waiting.erase(m_waiting.begin());
        ++m_heldDropped;
    }
    m_waiting.push_back(std::move(e));
}

void AnalyticsQueue::SayHeld() {
    // m_held limits the message to one per hold; SayFree clears it, so a later hold is logged
    // again.
    if (m_held) return;
    m_held = true;
    Log().error("analytics: another program holds {}; events wait in memory (at most {}) until it lets go",
                m_path.string(), kWaitingLimit);
}

// Writes all waiting events in one transaction. On failure the list and m_heldDropped stay as they
// are for the next try; clearing them before the commit would lose events, and keeping them after
// it would store them twice.
void AnalyticsQueue::Flush() {
    if (m_waiting.empty() && m_heldDropped == 0) return;
    const size_t waited = m_waiting.size();
    const int rc = Write(m_waiting.data(), m_waiting.size(), m_heldDropped);
    if (rc != SQLITE_OK) {
        if (!Busy(rc))
            Log().error("analytics: could not queue {} events that waited in memory: {}", waited,
                        sqlite3_errmsg(m_db->db));
        return;
    }
    m_waiting.clear();
    m_heldDropped = 0;
    if (m_held) SayFree(waited);
}

void AnalyticsQueue::SayFree(size_t waited) {
    m_held = false;
    Log().info("analytics: {} is free again; the {} events that waited in memory are queued", m_path.string(),
               waited);
}

// Stores `n` events, oldest first, and returns SQLITE_OK or the code that stopped it.
// `alsoDropped` adds losses that happened outside this call.
int AnalyticsQueue::Write(const AnalyticsEvent* events, size_t n, int64_t alsoDropped) {
    Connection& c = *m_db;
    // Trimming, the inserts and the dropped count are one transaction: a kill between them must not
    // lose rows uncounted.
    int rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // BEGIN IMMEDIATE asks for the write lock at once, so a held file shows here, before any
    // change and with no transaction to roll back.
    if (rc != SQLITE_OK) return rc;
    // More events than the cap holds: the oldest of them go first.
    const size_t skipped = n > m_capacity ? n - m_capacity : 0;
    events += skipped;
    n -= skipped;
    // Stored rows that must go to make room: with a capacity of 100, 98 rows and 5 new events, 103
    // - 100 = 3. Comparing before subtracting keeps the unsigned result from wrapping when there
    // is room.
    const size_t excess = std::min(m_size, m_size + n > m_capacity ? m_size + n - m_capacity : 0);
    const int64_t dropped = static_cast<int64_t>(excess + skipped) + alsoDropped;
    // SQLITE_DONE is what a finished write statement returns, so it serves as the running success
    // value: each stage below runs only while `rc` still holds it.
    rc = SQLITE_DONE;
    if (excess > 0) {
        sqlite3_bind_int64(c.trim, 1, static_cast<sqlite3_int64>(excess));
        rc = sqlite3_step(c.trim);
        sqlite3_reset(c.trim);
    }
    if (rc == SQLITE_DONE && dropped > 0) {
        sqlite3_bind_int64(c.addDropped, 1, static_cast<sqlite3_int64>(dropped));
        rc = sqlite3_step(c.addDropped);
        sqlite3_reset(c.addDropped);
    }
    for (size_t i = 0; i < n && rc == SQLITE_DONE; ++i) {
        const AnalyticsEvent& e = events[i];
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so this string
        // has to live until the step below is done.
        const std::string texts = nlohmann::json(e.texts).dump();
        sqlite3_bind_text(c.insert, 1, e.session.data(), static_cast<int>(e.session.size()), SQLITE_STATIC);
        sqlite3_bind_int64(c.insert, 2, e.seq);
        sqlite3_bind_int64(c.insert, 3, e.wallMs);
        sqlite3_bind_double(c.insert, 4, e.gameTime);
        sqlite3_bind_text(c.insert, 5, e.kind.data(), static_cast<int>(e.kind.size()), SQLITE_STATIC);
        sqlite3_bind_text(c.insert, 6, e.status.data(), static_cast<int>(e.status.size()), SQLITE_STATIC);
        sqlite3_bind_text(c.insert, 7, texts.data(), static_cast<int>(texts.size()), SQLITE_STATIC);
        if (e.value)
            sqlite3_bind_double(c.insert, 8, *e.value);
        else
            sqlite3_bind_null(c.insert, 8);
        sqlite3_bind_text(c.insert, 9, e.dimension.data(), static_cast<int>(e.dimension.size()),
                          SQLITE_STATIC);
        rc = sqlite3_step(c.insert);
        sqlite3_reset(c.insert);
        // Resetting keeps the bindings, so they are cleared before `texts` goes out of scope and
        // leaves its pointer dangling.
        sqlite3_clear_bindings(c.insert);
    }
    if (rc == SQLITE_DONE && (rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) {
        // The cached counts change only once the commit has succeeded. With 98 rows, 5 new and 3
        // trimmed, the size becomes 100.
        m_size = m_size + n - excess;
        m_dropped += dropped;
        return SQLITE_OK;
    }
    const int failed = rc;
    // Without this the transaction could stay open and the next BEGIN IMMEDIATE would fail. The
    // cached counts were not touched, so they still match the file.
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
}

// An empty `session` selects every event. After a read error, the rows read up to then are still
// returned.
std::vector<AnalyticsEvent> AnalyticsQueue::Events(const std::string& session) const {
    std::vector<AnalyticsEvent> out;
    if (!m_db->insert) return out;
    const std::string sql = std::string("SELECT ") + kEventColumnsSql + " FROM events" +
                            (session.empty() ? "" : " WHERE session = ?1") + " ORDER BY id";
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(m_db->db, sql.c_str(), -1, &s, nullptr);
    if (rc == SQLITE_OK && !session.empty()) sqlite3_bind_text(s, 1, session.c_str(), -1, SQLITE_TRANSIENT);
    // `rc` is set back to SQLITE_OK after each row to keep the loop going. It ends as SQLITE_DONE
    // after the last row, or as an error code, which may also come from the prepare.
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        out.push_back(ReadEvent(s, 0));
    }
    if (rc != SQLITE_DONE) Log().error("analytics: could not read the queue: {}", sqlite3_errmsg(m_db->db));
    sqlite3_finalize(s);
    // Events waiting for a held file are queued all the same, after the stored ones.
    for (const AnalyticsEvent& e : m_waiting)
        if (session.empty() || e.session == session) out.push_back(e);
    return out;
}

// Writes one JSON object per line, replacing what the file held before.
Status AnalyticsQueue::Export(const fs::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Fail("cannot write '" + file.string() + "': " + std::strerror(errno));
    // The replace handler turns invalid UTF-8 into the replacement character; the default handler
    // would throw and end the export at that event.
    for (const AnalyticsEvent& e : Events())
        out << e.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Pushes out buffered bytes first, so that a write error such as a full disk shows in the
    // check below instead of being missed when the stream closes.
    out.flush();
    if (!out) return Status::Fail("writing '" + file.string() + "' failed");
    return {};
}

}  // namespace pw
