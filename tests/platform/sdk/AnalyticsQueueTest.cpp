// The analytics SDK's on-device queue: what goes in comes back with every field, it survives a
// killed process, it never grows past its cap, and a damaged file does not stop the game.
#include "platform/sdk/AnalyticsQueue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Builds an event whose times follow from seq, so a test can work out what to expect: seq 2 gives
// a wall time ending in 125 and a game time of 3.0. Session, kind, status and dimension are the
// same for each event unless the test changes them.
AnalyticsEvent Event(int64_t seq, std::vector<std::string> texts = {"game", "level", "7"},
                     std::optional<double> value = std::nullopt) {
    AnalyticsEvent e;
    e.session = "s1";
    e.seq = seq;
    e.wallMs = 1'700'000'000'123 + seq;
    e.gameTime = 1.5 * static_cast<double>(seq);
    e.kind = "progression";
    e.status = "Start";
    e.texts = std::move(texts);
    e.value = value;
    e.dimension = "level-a";
    return e;
}

// Keeps the order in which the queue returns its events, so comparing the result checks order as
// well as content.
std::vector<int64_t> Seqs(const AnalyticsQueue& q) {
    std::vector<int64_t> out;
    for (const AnalyticsEvent& e : q.Events()) out.push_back(e.seq);
    return out;
}

TEST(AnalyticsQueueTest, EventsComeBackWithEveryFieldAfterReopening) {
    test::TempDir dir;
    {
        auto q = AnalyticsQueue::Open(dir / "analytics.db");
        ASSERT_TRUE(q->IsPersistent());
        q->Append(Event(1));
        q->Append(Event(2, {"skip_get", "rewardVideo", "people"}, 7));
        // Seq 1 is used again under another session: the two events must be kept apart, and asking
        // for "s2" must find only this one.
        AnalyticsEvent other = Event(1, {"homepage:enter"});
        other.session = "s2";
        other.kind = "design";
        other.status = "";
        q->Append(other);
    }
    auto q = AnalyticsQueue::Open(dir / "analytics.db");
    const std::vector<AnalyticsEvent> all = q->Events();
    ASSERT_EQ(all.size(), 3u);
    // The second event is the one checked in full because it has a value and its own texts; the
    // first shows that a missing value comes back missing and not as 0.
    const AnalyticsEvent& e = all[1];
    EXPECT_EQ(e.session, "s1");
    EXPECT_EQ(e.seq, 2);
    EXPECT_EQ(e.wallMs, 1'700'000'000'125);
    EXPECT_DOUBLE_EQ(e.gameTime, 3.0);
    EXPECT_EQ(e.kind, "progression");
    EXPECT_EQ(e.status, "Start");
    EXPECT_EQ(e.texts, (std::vector<std::string>{"skip_get", "rewardVideo", "people"}));
    EXPECT_EQ(e.value, 7.0);
    EXPECT_EQ(e.dimension, "level-a");
    EXPECT_FALSE(all[0].value.has_value());
    EXPECT_EQ(q->Events("s2").size(), 1u);
    EXPECT_EQ(q->Events("s2")[0].texts, std::vector<std::string>{"homepage:enter"});
}

TEST(AnalyticsQueueTest, TheCapDropsTheOldestAndCountsThemAcrossRuns) {
    test::TempDir dir;
    {
        auto q = AnalyticsQueue::Open(dir / "analytics.db", 3);
        // Five events against a cap of 3 push out 1 and 2, the oldest.
        for (int i = 1; i <= 5; ++i) q->Append(Event(i));
        EXPECT_EQ(Seqs(*q), (std::vector<int64_t>{3, 4, 5}));
        EXPECT_EQ(q->Dropped(), 2);
    }
    auto q = AnalyticsQueue::Open(dir / "analytics.db", 3);
    EXPECT_EQ(q->Size(), 3u);
    // The count of dropped events is stored with the queue, so after reopening it goes on from 2,
    // and the next append makes it 3.
    EXPECT_EQ(q->Dropped(), 2);
    q->Append(Event(6));
    EXPECT_EQ(Seqs(*q), (std::vector<int64_t>{4, 5, 6}));
    EXPECT_EQ(q->Dropped(), 3);
}

// A queue in memory (a recorded run's, or one whose file cannot be opened) must not grow for the
// whole run: it keeps the newest kMemoryCapacity events, whatever cap it was asked for.
TEST(AnalyticsQueueTest, AQueueInMemoryKeepsAtMostItsMemoryCap) {
    // Both sizes asked for are above the memory cap, the second by just one, so both must be cut
    // down to it.
    for (const size_t asked : {AnalyticsQueue::kDefaultCapacity, AnalyticsQueue::kMemoryCapacity + 1}) {
        auto q = AnalyticsQueue::Open({}, asked);
        EXPECT_EQ(q->capacity(), AnalyticsQueue::kMemoryCapacity) << asked;
        // Five more than fit, so events 1 to 5 are dropped and 6 becomes the oldest.
        const int n = static_cast<int>(AnalyticsQueue::kMemoryCapacity) + 5;
        for (int i = 1; i <= n; ++i) q->Append(Event(i));
        EXPECT_EQ(q->Size(), AnalyticsQueue::kMemoryCapacity);
        EXPECT_EQ(q->Dropped(), 5);
        EXPECT_EQ(q->Events().front().seq, 6);
    }
    EXPECT_EQ(AnalyticsQueue::Open({}, 3)->capacity(), 3u) << "a smaller cap is kept";
}

TEST(AnalyticsQueueTest, AKilledProcessLosesNoEventWhoseAppendReturned) {
    test::TempDir dir;
    const auto file = dir / "analytics.db";
    constexpr int kEvents = 300;
    // The child opens the queue itself after the fork, because an SQLite connection must not be
    // carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto q = AnalyticsQueue::Open(file);
        for (int i = 1; i <= kEvents; ++i) q->Append(Event(i));
        raise(SIGKILL);  // no destructor, no checkpoint, no close
        // Reached only if the signal did not kill the child. Leaving this way skips the test
        // runner's exit code in the child, and the parent then fails its check for a death by
        // SIGKILL.
        _exit(1);
    }
    int status = 0;
    // Waiting for the child's death first means its file locks are gone before the parent opens
    // the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto q = AnalyticsQueue::Open(file);
    const std::vector<int64_t> seqs = Seqs(*q);
    ASSERT_EQ(seqs.size(), static_cast<size_t>(kEvents));
    for (int i = 0; i < kEvents; ++i) EXPECT_EQ(seqs[i], i + 1);
}

TEST(AnalyticsQueueTest, ADamagedFileIsMovedAsideAndAFreshQueueWorks) {
    test::TempDir dir;
    const auto file = dir / "analytics.db";
    { std::ofstream(file) << "not a database at all, but long enough to look like a header......"; }
    // Set up before the open, since the line about the damage is written while the queue opens.
    LogCapture log;
    auto q = AnalyticsQueue::Open(file);
    EXPECT_TRUE(q->IsPersistent());
    EXPECT_TRUE(log.Contains("is damaged")) << (log.Lines().empty() ? "" : log.Lines().front());
    q->Append(Event(1));
    EXPECT_EQ(q->Size(), 1u);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts damaged databases, not files: a database's "-wal" and "-shm" companions carry the same
// prefix when moved with it, and would make one database count as up to three. The rfind from
// position 0 is a test for the start of the name.
int MovedAside(const test::TempDir& dir) {
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0 &&
                 !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm");
    return aside;
}

// Damaged headers of a good queue: a write version SQLite does not know (every event failed
// "readonly" and was lost), a schema format and a magic text it refuses. The file is moved aside and
// a fresh queue starts with every event, the line saying how many.
TEST(AnalyticsQueueTest, ADamagedHeaderIsRepairedInACopyAndEveryEventCarried) {
    // Each case overwrites one byte at an offset in SQLite's file header. The schema format is a
    // four-byte big-endian number at 44 to 47, so byte 47 is its low end and the stored format
    // becomes 9.
    const struct {
        const char* what;
        size_t offset;
        char byte;
    } cases[] = {{"write version", 18, 3}, {"schema format", 47, 9}, {"magic text", 0, 'X'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto file = dir / "analytics.db";
        {
            auto q = AnalyticsQueue::Open(file);
            for (int i = 1; i <= 5; ++i) q->Append(Event(i));
        }
        // The queue above is closed by now, so the bytes are read and damaged with no connection
        // open on the file.
        std::string bytes = ReadAll(file);
        bytes[c.offset] = c.byte;
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }
        {
            LogCapture log;
            auto q = AnalyticsQueue::Open(file);
            EXPECT_TRUE(q->IsPersistent());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("analytics: ")) << log.Lines()[0];
            EXPECT_TRUE(log.Contains("with the 5 events that could still be read")) << log.Lines()[0];
            EXPECT_EQ(Seqs(*q), (std::vector<int64_t>{1, 2, 3, 4, 5}));
            q->Append(Event(6));
            // A failed append would add a line to the log, so a count still at 1 shows that the
            // repaired queue takes new events.
            EXPECT_EQ(log.Lines().size(), 1u) << "the event is queued: " << log.Lines().back();
        }
        EXPECT_EQ(MovedAside(dir), 1);
        // A new capture, as the reopened file must now open without a word and hold the new event
        // as well as the five carried over.
        LogCapture log;
        EXPECT_EQ(Seqs(*AnalyticsQueue::Open(file)), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(log.Lines().empty());
    }
}

// Another program holding the write lock (before the open, or taken after it): waited for once at the
// open, said in one line; events wait in memory without any write waiting, and reach the file with the
// first event after it lets go.
TEST(AnalyticsQueueTest, AFileAnotherProgramHoldsKeepsEventsInMemoryUntilItLetsGo) {
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "held before the open" : "taken after the open");
        test::TempDir dir;
        const auto file = dir / "analytics.db";
        // Creates the file with one event; the temporary queue closes at the end of the statement,
        // before the other connection opens.
        AnalyticsQueue::Open(file)->Append(Event(1));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        auto hold = [&] {
            // A fatal check inside a lambda leaves only the lambda, not the test.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        };
        if (atOpen) hold();
        LogCapture log;
        auto q = AnalyticsQueue::Open(file);
        EXPECT_TRUE(q->IsPersistent());
        if (!atOpen) hold();
        for (int i = 2; i <= 4; ++i) q->Append(Event(i));
        // Events 2 to 4 wait in memory while 1 is in the file. Size and Events cover both, so the
        // game sees one queue of four in order.
        EXPECT_EQ(q->Waiting(), 3u);
        EXPECT_EQ(q->Size(), 4u);
        EXPECT_EQ(Seqs(*q), (std::vector<int64_t>{1, 2, 3, 4}));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("analytics: another program holds")) << log.Lines()[0];
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // This append is what notices that the lock is gone: it writes 2 to 4 before its own
        // event, so the order in the file stays right.
        q->Append(Event(5));
        EXPECT_EQ(q->Waiting(), 0u);
        EXPECT_TRUE(log.Contains("free again")) << log.Lines().back();
        // Closed first, so that the check below sees only what reached the file.
        q.reset();
        EXPECT_EQ(Seqs(*AnalyticsQueue::Open(file)), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    }
}

// Held for a whole session: at most kWaitingLimit events wait, the oldest beyond it dropped and counted.
TEST(AnalyticsQueueTest, EventsWaitingInMemoryAreBounded) {
    test::TempDir dir;
    const auto file = dir / "analytics.db";
    AnalyticsQueue::Open(file)->Append(Event(0));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    LogCapture log;
    auto q = AnalyticsQueue::Open(file);
    // Taken after the open, so the queue starts normally and first meets the lock when it appends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Five over the limit: events 1 to 5 are dropped from memory, while event 0, already in the
    // file, is not touched. That is why the list at the end begins 0, 6.
    const int n = static_cast<int>(AnalyticsQueue::kWaitingLimit) + 5;
    for (int i = 1; i <= n; ++i) q->Append(Event(i));
    EXPECT_EQ(q->Waiting(), AnalyticsQueue::kWaitingLimit);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    q->Append(Event(n + 1));
    EXPECT_EQ(q->Dropped(), 5);
    EXPECT_EQ(q->Events().front().seq, 0);
    EXPECT_EQ(q->Events()[1].seq, 6) << "the first five that waited were dropped";
}

TEST(AnalyticsQueueTest, ExportWritesOneJsonObjectPerLine) {
    test::TempDir dir;
    auto q = AnalyticsQueue::Open({});
    EXPECT_FALSE(q->IsPersistent());
    q->Append(Event(1));
    q->Append(Event(2, {"continuePage2", "0", "4"}, 2.5));
    const Status written = q->Export(dir / "events.jsonl");
    ASSERT_TRUE(written) << written.error;
    std::ifstream in(dir / "events.jsonl");
    std::vector<nlohmann::json> lines;
    // parse throws on a line that is not one complete JSON value, so this loop also checks that no
    // object is split over lines.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    // The keys are in alphabetical order because nlohmann::json sorts them by default. A missing
    // value is written as null, and the wall time keeps its milliseconds: 1700000000124 ends in
    // 20.124Z.
    EXPECT_EQ(lines[0].dump(),
              R"({"dimension":"level-a","kind":"progression","seq":1,"session":"s1","status":"Start",)"
              R"("texts":["game","level","7"],"time":1.5,"value":null,"wall":"2023-11-14T22:13:20.124Z"})");
    EXPECT_EQ(lines[1]["value"], 2.5);
    EXPECT_EQ(lines[1]["texts"], nlohmann::json({"continuePage2", "0", "4"}));

    // Export does not create the missing folder; it returns an error that names the path.
    const Status refused = q->Export(dir / "no-such-folder" / "events.jsonl");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("no-such-folder"), std::string::npos) << refused.error;
}

}  // namespace
