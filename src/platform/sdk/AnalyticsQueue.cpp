#include "platform/sdk/AnalyticsQueue.h"

#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"
#include "platform/store/SqliteFile.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

using Outcome = SqliteFile::Outcome;
using Attempt = SqliteFile::Attempt;
using Columns = std::vector<std::pair<std::string, int>>;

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
    if (events.empty() && meta.empty()) {
        std::string tables;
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

int64_t QueryInt(sqlite3* db, const char* sql) {
    std::string text;
    if (SqliteFile::QueryText(db, sql, &text) != SQLITE_OK || text.empty()) return 0;
    return std::stoll(text);
}

}  // namespace

struct AnalyticsQueue::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* trim = nullptr;
    sqlite3_stmt* addDropped = nullptr;

    /// Opens `path` (":memory:" for none), checks or creates the schema and prepares the statements.
    Attempt Open(const std::string& path, bool onDisk);

    ~Connection() {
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
    SqliteFile::MarkHealthy(db);
    return {};
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const fs::path& path, size_t capacity) {
    assert(capacity >= 1 && "an analytics queue needs room for at least one event");
    if (capacity < 1) capacity = 1;
    std::unique_ptr<Connection> conn;
    bool persistent = false;
    if (!path.empty()) {
        const Attempt attempt =
            SqliteFile::OpenOrReplace(path, "analytics", "events are kept in memory only", [&] {
                conn = std::make_unique<Connection>();
                Attempt a = conn->Open(path.string(), true);
                if (a.outcome != Outcome::Ok) conn.reset();
                return a;
            });
        persistent = attempt.outcome == Outcome::Ok;
    }
    if (!conn) {
        conn = std::make_unique<Connection>();
        // An in-memory database only fails when memory is gone; the queue then drops every event.
        if (conn->Open(":memory:", false).outcome != Outcome::Ok)
            Log().error("analytics: no in-memory queue");
    }
    return std::unique_ptr<AnalyticsQueue>(new AnalyticsQueue(std::move(conn), persistent, capacity));
}

AnalyticsQueue::AnalyticsQueue(std::unique_ptr<Connection> db, bool persistent, size_t capacity)
    : m_db(std::move(db)), m_persistent(persistent), m_capacity(capacity) {
    if (!m_db->insert) return;
    m_size = static_cast<size_t>(QueryInt(m_db->db, "SELECT count(*) FROM events"));
    m_dropped = QueryInt(m_db->db, "SELECT value FROM meta WHERE key = 'dropped'");
}

AnalyticsQueue::~AnalyticsQueue() = default;

void AnalyticsQueue::Append(const AnalyticsEvent& e) {
    Connection& c = *m_db;
    if (!c.insert) return;
    // Trimming and the insert are one transaction: a kill between them must not lose rows uncounted.
    sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int rc = SQLITE_DONE;
    const size_t excess = m_size + 1 > m_capacity ? m_size + 1 - m_capacity : 0;
    if (excess > 0) {
        sqlite3_bind_int64(c.trim, 1, static_cast<sqlite3_int64>(excess));
        rc = sqlite3_step(c.trim);
        sqlite3_reset(c.trim);
        if (rc == SQLITE_DONE) {
            sqlite3_bind_int64(c.addDropped, 1, static_cast<sqlite3_int64>(excess));
            rc = sqlite3_step(c.addDropped);
            sqlite3_reset(c.addDropped);
        }
    }
    if (rc == SQLITE_DONE) {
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
        sqlite3_clear_bindings(c.insert);
    }
    if (rc == SQLITE_DONE && sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_size = m_size + 1 - excess;
        m_dropped += static_cast<int64_t>(excess);
        return;
    }
    Log().error("analytics: could not queue a {} event: {}", e.kind, sqlite3_errmsg(c.db));
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::vector<AnalyticsEvent> AnalyticsQueue::Events(const std::string& session) const {
    std::vector<AnalyticsEvent> out;
    if (!m_db->insert) return out;
    sqlite3_stmt* s = nullptr;
    const char* sql =
        session.empty()
            ? "SELECT session, seq, wall, game, kind, status, texts, value, dimension FROM events ORDER BY id"
            : "SELECT session, seq, wall, game, kind, status, texts, value, dimension FROM events "
              "WHERE session = ?1 ORDER BY id";
    int rc = sqlite3_prepare_v2(m_db->db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK && !session.empty()) sqlite3_bind_text(s, 1, session.c_str(), -1, SQLITE_TRANSIENT);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        AnalyticsEvent e;
        e.session = SqliteFile::ColumnString(s, 0);
        e.seq = sqlite3_column_int64(s, 1);
        e.wallMs = sqlite3_column_int64(s, 2);
        e.gameTime = sqlite3_column_double(s, 3);
        e.kind = SqliteFile::ColumnString(s, 4);
        e.status = SqliteFile::ColumnString(s, 5);
        nlohmann::ordered_json texts;
        std::string error;
        if (TryParseJson(SqliteFile::ColumnString(s, 6), "analytics queue texts", texts, error) &&
            texts.is_array())
            for (const auto& t : texts)
                if (t.is_string()) e.texts.push_back(t.get<std::string>());
        if (sqlite3_column_type(s, 7) != SQLITE_NULL) e.value = sqlite3_column_double(s, 7);
        e.dimension = SqliteFile::ColumnString(s, 8);
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) Log().error("analytics: could not read the queue: {}", sqlite3_errmsg(m_db->db));
    sqlite3_finalize(s);
    return out;
}

Status AnalyticsQueue::Export(const fs::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Fail("cannot write '" + file.string() + "': " + std::strerror(errno));
    for (const AnalyticsEvent& e : Events())
        out << e.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) return Status::Fail("writing '" + file.string() + "' failed");
    return {};
}

}  // namespace pw
