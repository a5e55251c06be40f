// Routines and delayed calls: waits in game and real time, nesting, and stopping with their object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/RoutineScheduler.h"

using namespace pw;

namespace {

// Adds nothing of its own; it gives the tests a component that can start routines and delayed
// calls.
class Host : public BehaviourOf<Host> {};

// Each test gets a fresh engine, so routines, time and time scale never carry over. With frames of
// 1/60 s, a wait of 0.1 s takes 6 frames.
class RoutineTest : public ::testing::Test {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
    // Frames until `flag` turns true, or -1 after `limit` frames.
    int FramesUntil(const bool& flag, int limit = 600) {
        // The flag is a reference, so each check sees what the routine wrote during that step.
        // Counting from 1 makes a routine that ends in the first step return 1.
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (flag) return i;
        }
        return -1;
    }
    Engine engine;
};

// The seconds are copied into the coroutine, but done stays a reference, so the caller's flag has
// to outlive the routine.
Routine WaitGame(float s, bool& done) {
    co_await Wait::Seconds(s);
    done = true;
}

Routine WaitReal(float s, bool& done) {
    co_await Wait::RealSeconds(s);
    done = true;
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        int frames;  // 0.3 s at 60 frames a second, under the scale
    };
    // At full scale 0.3 s is 18 frames; at half scale each frame adds only 1/120 s of game time,
    // which takes 36.
    for (Case c : {Case{1.0f, 18}, Case{0.5f, 36}}) {
        Host* h = MakeHost();
        engine.time().timeScale = c.scale;
        bool done = false;
        h->StartCoroutine(WaitGame(0.3f, done));
        EXPECT_EQ(FramesUntil(done), c.frames) << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, TimeScaleZeroPausesGameTimeButNotRealTime) {
    Host* h = MakeHost();
    engine.time().timeScale = 0;
    bool game = false, real = false;
    h->StartCoroutine(WaitGame(0.1f, game));
    h->StartCoroutine(WaitReal(0.1f, real));
    // One second of real time passes, well beyond the 0.1 s wait, while game time stands still.
    engine.Frames(60);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    engine.time().timeScale = 1;
    // The game wait still has its full 0.1 s to go: 6 frames, plus one to spare.
    engine.Frames(7);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndNestedRoutinesRunInline) {
    Host* h = MakeHost();
    std::vector<std::string> trace;
    // The vector comes in as a parameter because parameters live in the coroutine's own frame,
    // while captures are reached through the lambda object, which would have to stay alive.
    auto inner = [&](std::vector<std::string>& t) -> Routine {
        t.push_back("inner start");
        co_await Wait::NextFrame();
        t.push_back("inner end");
    };
    auto outer = [&](std::vector<std::string>& t) -> Routine {
        t.push_back("outer start");
        co_await inner(t);
        t.push_back("outer after inner");
        co_await Wait::EndOfFrame();
        t.push_back("end of frame");
    };
    h->StartCoroutine(outer(trace));
    // StartCoroutine has already run both bodies up to the inner wait, before any frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    // One step is enough for the rest: the inner routine resumes, the outer goes on within the
    // same frame, and its end-of-frame wait is met in that frame too.
    engine.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner",
                                               "end of frame"}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    bool a = false, b = false;
    Host* h1 = MakeHost();
    Host* h2 = MakeHost();
    h1->StartCoroutine(WaitGame(0.1f, a));
    h2->StartCoroutine(WaitGame(0.1f, b));
    h1->gameObject().SetActive(false);
    Destroy(&h2->gameObject());
    // 20 frames outlast the 6-frame waits, so a routine that was still alive would have set its
    // flag.
    engine.Frames(20);
    h1->gameObject().SetActive(true);
    engine.Frames(20);
    EXPECT_FALSE(a) << "a deactivated object's routines do not resume on reactivation";
    EXPECT_FALSE(b);
    // The stopped routines are gone from the scheduler, not merely paused.
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    Host* h = MakeHost();
    // Taken before the routine runs; it tests false once the object is gone, where a raw pointer
    // would dangle.
    Ref<GameObject> obj(&h->gameObject());
    auto selfDestroy = [](Host* host) -> Routine {
        co_await Wait::NextFrame();
        // The owner goes away while its own routine is still executing, so the scheduler has to
        // cope with losing the entry it is running.
        DestroyImmediate(&host->gameObject());
    };
    h->StartCoroutine(selfDestroy(h));
    engine.Frames(3);
    EXPECT_FALSE(obj);
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    Host* h = MakeHost();
    bool go = false, done = false;
    auto r = [](bool& g, bool& d) -> Routine {
        // The condition refers to g in the coroutine's frame, which lasts as long as the wait
        // does.
        co_await Wait::Until([&] { return g; });
        d = true;
    };
    h->StartCoroutine(r(go, done));
    engine.Frames(5);
    EXPECT_FALSE(done);
    go = true;  // NOLINT(clang-analyzer-deadcode.DeadStores): read by the routine's condition
    engine.Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
    Host* h = MakeHost();
    int fired = 0, cancelled = 0;
    // The name is the key that IsInvoking and CancelInvoke look up; the callable is what runs.
    h->Invoke("Fire", 0.5f, [&] { ++fired; });
    h->Invoke("Drop", 0.5f, [&] { ++cancelled; });
    EXPECT_TRUE(h->IsInvoking("Drop"));
    h->CancelInvoke("Drop");
    EXPECT_FALSE(h->IsInvoking("Drop"));
    // 0.5 s is 30 frames, so 29 are just too few. Two more reach the call, and the 60 after that
    // would expose a repeat.
    engine.Frames(29);
    EXPECT_EQ(fired, 0);
    engine.Frames(2);
    engine.Frames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
