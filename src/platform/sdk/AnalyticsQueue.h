#pragma once
// The analytics SDK's on-device queue: every event goes into an SQLite database in the data folder
// before the call that sent it returns, as real analytics SDKs keep theirs, so a killed process
// loses nothing it sent.
//
// Durability: each append is one committed transaction in WAL mode with synchronous=NORMAL: it has
// reached the operating system when Append returns (the same rule as the preference store).
// Bound: at most `capacity` rows; an append beyond it drops the oldest rows first, in the same
// transaction, and adds them to a dropped counter kept in the file.
// Damage: a file that is not this queue is moved aside (`<file>.corrupt-<timestamp>`) and a fresh one
// starts; a file that cannot be opened at all leaves the queue in memory for this run.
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

    /// Opens or creates the queue at `path` (its folder must exist); an empty path keeps it in memory.
    /// Never fails; see the notes above. `capacity` must be at least 1.
    static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& path,
                                                size_t capacity = kDefaultCapacity);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// False when the queue lives in memory only (asked for, or the file could not be opened).
    bool IsPersistent() const { return m_persistent; }
    size_t capacity() const { return m_capacity; }

    /// Stores `e` (durable on return when persistent). A failed write is logged; the event is lost.
    void Append(const AnalyticsEvent& e);
    /// The queued events, oldest first; with `session`, only that session's.
    std::vector<AnalyticsEvent> Events(const std::string& session = {}) const;
    /// Rows in the queue.
    size_t Size() const { return m_size; }
    /// Rows dropped by the cap since the file was made.
    int64_t Dropped() const { return m_dropped; }

    /// Writes every queued event to `file` as JSON lines (AnalyticsEvent::ToJson, oldest first).
    /// Fails naming the file and the reason when it cannot be written.
    Status Export(const std::filesystem::path& file) const;

private:
    struct Connection;
    AnalyticsQueue(std::unique_ptr<Connection> db, bool persistent, size_t capacity);

    std::unique_ptr<Connection> m_db;
    bool m_persistent = false;
    size_t m_capacity = kDefaultCapacity;
    size_t m_size = 0;
    int64_t m_dropped = 0;
};

}  // namespace pw
