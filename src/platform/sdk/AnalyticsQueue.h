#pragma once
// The analytics SDK's on-device queue: every event goes into an SQLite database in the data folder
// before the call that sent it returns, as real analytics SDKs keep theirs, so a killed process
// loses nothing it sent.
//
// Durability: each append is one committed transaction in WAL mode with synchronous=NORMAL: it has
// reached the operating system when Append returns (the same rule as the preference store).
// Bound: at most `capacity` rows; an append beyond it drops the oldest rows first, in the same
// transaction, and adds them to a dropped counter kept in the file.
// Damage: a file that is not this queue, fails its check or takes no write although its place would
// (a header SQLite cannot write to) is moved aside (`<file>.corrupt-<timestamp>`) and a fresh one
// starts with every event that could still be read (SqliteFile::Salvage); the line says how many.
// A file that cannot be opened at all leaves the queue in memory for this run.
// In memory (asked for, as a recorded or replayed run does, or the file cannot be opened) the cap is
// at most kMemoryCapacity: a long run must not grow in memory what a file would hold on disk.
// Held: a file another program holds (its write lock) is waited for once, at the open, and said in
// one line; from then on no write waits. Events wait in memory, at most kWaitingLimit (the oldest
// beyond it are dropped and counted), and go to the file with the first write that gets through
// (tried at every Append); Events() and Size() count them. Those still waiting at exit are lost.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/sdk/AnalyticsEvent.h"

namespace pw {

class AnalyticsQueue {
public:
    static constexpr size_t kDefaultCapacity = 50000;
    /// Events kept in memory while another program holds the file: a long session's worth (about
    /// 1 KB each) and no more.
    static constexpr size_t kWaitingLimit = 1000;
    /// The cap of a queue held in memory: about 40 won levels of events (some 0.2 MB), and no more.
    static constexpr size_t kMemoryCapacity = 1000;

    /// Opens or creates the queue at `path` (its folder must exist); an empty path keeps it in memory.
    /// Never fails; see the notes above. `capacity` must be at least 1; in memory it is at most
    /// kMemoryCapacity.
    static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& path,
                                                size_t capacity = kDefaultCapacity);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// False when the queue lives in memory only (asked for, or the file could not be opened).
    bool IsPersistent() const { return m_persistent; }
    size_t capacity() const { return m_capacity; }

    /// Stores `e` (durable on return when persistent, unless the file is held: see the notes above).
    /// Another failed write is logged; the event is lost.
    void Append(const AnalyticsEvent& e);
    /// The queued events, oldest first (those waiting in memory last); with `session`, only that
    /// session's.
    std::vector<AnalyticsEvent> Events(const std::string& session = {}) const;
    /// Events in the queue, those waiting in memory included.
    size_t Size() const { return m_size + m_waiting.size(); }
    /// Events waiting in memory for a file another program holds.
    size_t Waiting() const { return m_waiting.size(); }
    /// Rows dropped by the cap since the file was made.
    int64_t Dropped() const { return m_dropped; }

    /// Writes every queued event to `file` as JSON lines (AnalyticsEvent::ToJson, oldest first).
    /// Fails naming the file and the reason when it cannot be written.
    Status Export(const std::filesystem::path& file) const;

private:
    struct Connection;
    AnalyticsQueue(std::unique_ptr<Connection> db, bool persistent, size_t capacity);

    /// Writes `n` events and adds `alsoDropped` to the dropped count, in one transaction, trimming
    /// to the cap; answers the SQLite result (SQLITE_OK when committed).
    int Write(const AnalyticsEvent* events, size_t n, int64_t alsoDropped);
    /// Keeps `e` in memory, dropping the oldest beyond kWaitingLimit.
    void Hold(AnalyticsEvent e);
    /// Writes the waiting events, without waiting for the file.
    void Flush();
    void SayHeld();
    void SayFree(size_t waited);

    std::unique_ptr<Connection> m_db;
    std::filesystem::path m_path;
    std::vector<AnalyticsEvent> m_waiting;  // events waiting for a held file, oldest first
    int64_t m_heldDropped = 0;              // waiting events dropped beyond kWaitingLimit, not yet counted
    bool m_held = false;                    // the hold is said; the next write that goes through says so
    bool m_persistent = false;
    size_t m_capacity = kDefaultCapacity;
    size_t m_size = 0;
    int64_t m_dropped = 0;
};

}  // namespace pw
