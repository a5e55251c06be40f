/*
 * Drives a remote configuration service through its whole path: a source is configured, a fetch
 * runs, its outcome waits until DeliverCompletions is called, and a separate activation makes the
 * fetched values visible. Callbacks wait for that delivery, so the tests fill an optional or a
 * flag in them and pump until it is set. Local HTTP servers and files in a temporary folder play
 * the sources, and captured log lines show how failures are reported. Values kept in a store file
 * carry over from one service object to the next.
 */
#include "platform/sdk/RemoteConfigStandIn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace pw {
namespace {

using test::LocalHttpServer;

// Runs the service's main-loop deliveries until `done` holds (bounded: a stuck fetch fails the test).
template <class Pred>
bool PumpUntil(RemoteConfigStandIn& rc, Pred done) {
    // 5000 rounds of at least 2 ms give a limit of ten seconds or more. Deliveries come before the
    // check, so a completion that is already queued is seen in the first round without sleeping.
    for (int i = 0; i < 5000; ++i) {
        rc.DeliverCompletions();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Fetches once from `source` and answers the outcome.
TaskOutcome FetchFrom(RemoteConfigStandIn& rc, RemoteConfigStandIn::Options o) {
    rc.Configure(std::move(o));
    // The default is set before the fetch so that a failed one leaves "k" readable as "fallback".
    rc.SetDefaultsAsync({{"k", "fallback"}}, {});
    std::optional<TaskOutcome> outcome;
    rc.FetchAsync([&](TaskOutcome t) { outcome = t; });
    EXPECT_FALSE(outcome) << "a completion must wait for the main loop";
    EXPECT_TRUE(PumpUntil(rc, [&] { return outcome.has_value(); }));
    bool activated = false;
    rc.ActivateAsync([&](bool) { activated = true; });
    PumpUntil(rc, [&] { return activated; });
    // An outcome that never came reads as Canceled, which matches neither Completed nor Faulted in
    // the caller's check.
    return outcome.value_or(TaskOutcome::Canceled);
}

TEST(RemoteConfigStandInTest, ParsesObjectsOfKeyToValueAndNamesWhatIsWrong) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {R"({"a": "x", "b": {"tr": "u", "default": "a1"}, "n": 3})", true, ""},
        {"{", false, "not valid JSON"},
        {"", false, "not valid JSON"},
        {"[1, 2]", false, "JSON array, not an object"},
        {"\"text\"", false, "JSON string, not an object"},
    };
    for (const Case& c : cases) {
        Result<std::map<std::string, std::string>> values = ParseRemoteDocument(c.text);
        EXPECT_EQ(bool(values), c.ok) << c.text;
        // For accepted texts c.error is empty, and find of an empty string succeeds at 0, so this
        // line tests the message only for refused ones.
        EXPECT_NE(values.error.find(c.error), std::string::npos) << c.text << ": " << values.error;
        if (c.ok) {
            EXPECT_EQ((*values)["a"], "x");
            // Values that are not strings are kept as JSON text: the nested object loses its
            // spaces but "tr" stays ahead of "default", and the number 3 becomes "3".
            EXPECT_EQ((*values)["b"], R"({"tr":"u","default":"a1"})") << "inline documents keep their order";
            EXPECT_EQ((*values)["n"], "3");
        }
    }
}

// A fixed-step run counts a local document's latency in frames and reads it on the main loop: it
// lands on the same frame however slow or fast the frames come (the wall clock is never read).
TEST(RemoteConfigStandInTest, AFixedStepRunHearsALocalDocumentOnAFixedFrame) {
    test::TempDir dir;
    Write(dir / "good.json", R"({"k": "from file"})");
    struct Case {
        std::string source;
        int frame;  // the frame of the answer, counted from the fetch
        const char* value;
    };
    // At 60 steps a second 0.3 s is 18 frames; the file answers on the first delivery after the
    // fetch.
    const Case cases[] = {
        {"", 18, nullptr},  // the shipped document: 0.3 s of frames
        {(dir / "good.json").string(), 1, "from file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        for (const bool slowFrames : {false, true}) {
            RemoteConfigStandIn rc({.source = c.source, .fixedStep = true});
            std::optional<TaskOutcome> outcome;
            rc.FetchAsync([&](TaskOutcome t) { outcome = t; });
            // The pause is longer than the 0.3 s latency, so a service that looked at the wall
            // clock would answer on frame 1 instead of 18.
            if (slowFrames) std::this_thread::sleep_for(std::chrono::milliseconds(400));
            int frame = 0;
            // The limit of 100 ends the loop if no answer comes; the frame comparison then fails
            // and nothing hangs.
            while (!outcome && frame < 100) {
                ++frame;
                rc.DeliverCompletions();
            }
            EXPECT_EQ(frame, c.frame) << (slowFrames ? "slow frames" : "fast frames");
            EXPECT_EQ(outcome, TaskOutcome::Completed);
            bool activated = false;
            rc.ActivateAsync([&](bool) { activated = true; });
            rc.DeliverCompletions();
            EXPECT_TRUE(activated);
            EXPECT_FALSE(rc.ActiveValues().empty());
            if (c.value) {
                EXPECT_EQ(rc.GetString("k"), c.value);
            }
        }
    }
}

TEST(RemoteConfigStandInTest, EverySourceKindDeliversOrFailsWithOneLineNamingSourceAndReason) {
    const std::string good = R"({"k": "served"})";
    LocalHttpServer ok({.status = 200, .body = good});
    LocalHttpServer error500({.status = 500, .body = "oops"});
    LocalHttpServer garbage({.status = 200, .body = "<html>not json"});
    LocalHttpServer slow({.hang = true});
    test::TempDir dir;
    Write(dir / "good.json", good);
    Write(dir / "bad.json", "{\"k\": ");

    struct Case {
        std::string source;
        bool served;
        std::string reason;  // in the failure and the log line
    };
    const Case cases[] = {
        {"", true, ""},  // the shipped document
        {(dir / "good.json").string(), true, ""},
        {ok.Url(), true, ""},
        {error500.Url(), false, "HTTP 500"},
        {garbage.Url(), false, "not valid JSON"},
        {LocalHttpServer::DownUrl(), false, "127.0.0.1"},
        {slow.Url(), false, "no answer within 0.3 s"},
        {(dir / "bad.json").string(), false, "not valid JSON"},
        {(dir / "missing.json").string(), false, "cannot read it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RemoteConfigStandIn rc;
        LogCapture log;
        // The hanging server makes the fetch run into its timeout, so 0.3 s keeps the test quick
        // and is also the figure expected in the failure text.
        RemoteConfigStandIn::Options o{.source = c.source, .assetLatency = 0.01f, .timeoutSeconds = 0.3f};
        // An empty source means the shipped document; pointing assetFile at a file written here
        // makes that case serve the same "k" as the others.
        if (c.source.empty()) {
            o.assetFile = dir / "shipped.json";
            Write(o.assetFile, good);
        }
        const TaskOutcome outcome = FetchFrom(rc, o);
        EXPECT_EQ(outcome, c.served ? TaskOutcome::Completed : TaskOutcome::Faulted);
        EXPECT_EQ(rc.GetString("k"), c.served ? "served" : "fallback");
        EXPECT_EQ(rc.Info().lastFetchStatus, c.served ? LastFetchStatus::Success : LastFetchStatus::Failure);
        if (!c.served) {
            EXPECT_NE(rc.Info().failure.find(c.reason), std::string::npos) << rc.Info().failure;
            // A failure must give exactly one such line, and that line must hold both the source
            // name and the reason; lines on other matters are ignored.
            int lines = 0;
            for (const auto& l : log.Lines())
                if (l.find("remote-config: fetch from") != std::string::npos) {
                    ++lines;
                    EXPECT_NE(l.find(rc.SourceName()), std::string::npos) << l;
                    EXPECT_NE(l.find(c.reason), std::string::npos) << l;
                }
            EXPECT_EQ(lines, 1);
        }
    }
}

TEST(RemoteConfigStandInTest, FetchedValuesAreKeptAndActiveAtTheNextStart) {
    test::TempDir dir;
    Write(dir / "v1.json", R"({"k": "one"})");
    {
        // The inner scope destroys the first service before the second opens the same rc.db, as a
        // restart would.
        RemoteConfigStandIn rc;
        rc.Configure({.source = (dir / "v1.json").string(), .storeFile = dir / "rc.db"});
        std::optional<TaskOutcome> outcome;
        rc.FetchAsync([&](TaskOutcome t) { outcome = t; });
        ASSERT_TRUE(PumpUntil(rc, [&] { return outcome.has_value(); }));
        EXPECT_EQ(rc.GetString("k"), "") << "fetched, not yet activated";
        EXPECT_STREQ(rc.ValueSource("k"), "static");
    }
    RemoteConfigStandIn next;
    next.Configure({.source = (dir / "missing.json").string(), .storeFile = dir / "rc.db"});
    // No fetch or activation has run on this object: Configure alone loaded what the earlier one
    // fetched.
    EXPECT_EQ(next.GetString("k"), "one");
    EXPECT_STREQ(next.ValueSource("k"), "remote");

    // A failed fetch in the new run keeps them.
    LogCapture quiet;
    std::optional<TaskOutcome> outcome;
    next.FetchAsync([&](TaskOutcome t) { outcome = t; });
    ASSERT_TRUE(PumpUntil(next, [&] { return outcome.has_value(); }));
    EXPECT_EQ(next.GetString("k"), "one");
}

TEST(RemoteConfigStandInTest, ADamagedKeptDocumentIsDroppedWithAnError) {
    test::TempDir dir;
    // The temporary store closes at the end of the statement, so the broken text is in the file
    // before Configure reads it.
    SqlitePrefStore::Open(dir / "rc.db")->SetString("fetched", "{ broken");
    LogCapture log;
    RemoteConfigStandIn rc;
    rc.Configure({.storeFile = dir / "rc.db"});
    EXPECT_TRUE(rc.ActiveValues().empty());
    EXPECT_TRUE(log.Contains("are damaged (the answer: not valid JSON"));
    EXPECT_FALSE(SqlitePrefStore::Open(dir / "rc.db")->HasKey("fetched"));
}

TEST(RemoteConfigStandInTest, ListenersHearActivationsThatChangeValues) {
    test::TempDir dir;
    Write(dir / "v.json", R"({"k": "one"})");
    RemoteConfigStandIn rc({.source = (dir / "v.json").string()});
    int heard = 0, removed = 0;
    rc.AddActivationListener([&] { ++heard; });
    const int gone = rc.AddActivationListener([&] { ++removed; });
    rc.RemoveActivationListener(gone);
    for (int round = 0; round < 2; ++round) {  // the second fetch brings the same values
        std::optional<TaskOutcome> outcome;
        rc.FetchAsync([&](TaskOutcome t) { outcome = t; });
        ASSERT_TRUE(PumpUntil(rc, [&] { return outcome.has_value(); }));
        bool done = false;
        rc.ActivateAsync([&](bool) { done = true; });
        // At this point heard is 0 in round 0 and 1 in round 1. The second activation brings equal
        // values, so the count stays at 1.
        EXPECT_EQ(heard, round) << "not before the main loop runs the activation";
        PumpUntil(rc, [&] { return done; });
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(removed, 0);
}

TEST(RemoteConfigStandInTest, DependencyStatusAndEventsAreDeliveredOnTheMainLoop) {
    RemoteConfigStandIn rc;
    rc.Configure({.dependencies = DependencyStatus::UnavailableMissing});
    std::optional<DependencyStatus> status;
    rc.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    rc.DeliverCompletions();
    ASSERT_TRUE(status);
    EXPECT_STREQ(DependencyStatusName(*status), "UnavailableMissing");

    // With capacity N the names run from e0 to e(N+2); the three oldest are dropped, leaving e3 to
    // e(N+2).
    for (size_t i = 0; i < RemoteConfig::kEventCapacity + 3; ++i) rc.LogEvent("e" + std::to_string(i));
    EXPECT_EQ(rc.Events().front(), "e3");
    EXPECT_EQ(rc.Events().back(), "e" + std::to_string(RemoteConfig::kEventCapacity + 2));
}

TEST(RemoteConfigStandInTest, DestroyingTheServiceCancelsAHangingFetch) {
    LocalHttpServer slow({.hang = true});
    // Declared outside the scope, so it outlives the service and can be checked after the
    // destructor.
    std::optional<TaskOutcome> outcome;
    {
        RemoteConfigStandIn rc;
        rc.Configure({.source = slow.Url(), .timeoutSeconds = 30});
        rc.FetchAsync([&](TaskOutcome t) { outcome = t; });
        // Waits until the server has seen the request, so that the destructor meets a fetch in
        // progress and not one still to start.
        ASSERT_TRUE(PumpUntil(rc, [&] { return slow.requests() > 0; }));
    }  // must not wait the 30 s
    EXPECT_FALSE(outcome) << "a cancelled fetch calls nobody back";
}

}  // namespace
}  // namespace pw
