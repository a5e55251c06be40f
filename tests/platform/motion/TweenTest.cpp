// Tweens: start values, timing of delays and sequences, completion, easing, the rotation shake,
// killing by target, dying with objects, time scale, and callbacks that change tweens mid-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"

using namespace pw;

namespace {

// A component with a colour and a fill amount, as images have, and an anchored position.
class Swatch : public ComponentOf<Swatch> {
public:
    // The fields are private, so tweens can read and change them only through these accessors.
    pw::Color color() const { return m_color; }
    void SetColor(pw::Color c) { m_color = c; }
    float fillAmount() const { return m_fill; }
    void SetFillAmount(float f) { m_fill = f; }
    Vector2 anchoredPosition() const { return m_pos; }
    void SetAnchoredPosition(Vector2 p) { m_pos = p; }

private:
    pw::Color m_color{1, 1, 1, 1};
    float m_fill = 0;
    Vector2 m_pos{0, 0};
};

// Degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because q and -q are the same rotation. The cap at 1 keeps
    // rounding from pushing acos out of its domain, which would give NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2 * std::acos(d));
}

// An Euler angle from [0, 360) to (-180, 180].
float Signed(float deg) { return deg > 180 ? deg - 360 : deg; }

// Gives each test a fresh engine, so frame counts start over and no tween is left from another
// test. A step is 1/60 s of time, which turns durations into frames: 0.1 s is 6 frames and 0.25 s
// is 15. Callbacks record Frame() to prove when they ran.
class TweenTest : public ::testing::Test {
protected:
    Transform& MakeTransform(const char* name = "box") { return GameObject::Create(name)->transform(); }
    long Frame() { return engine.time().frameCount; }
    Engine engine;
};

TEST_F(TweenTest, ANewMovementAfterKillContinuesFromWhereTheKilledOneStood) {
    Transform& t = MakeTransform();
    bool completed = false;
    Tween::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Tween::LocalRotate(t, Vector3(0, 90, 0), 1).SetEase(Ease::Linear);
    engine.Frames(30);
    const Vector3 halfway = t.localPosition();
    EXPECT_NEAR(halfway.x, 5, 1e-3);
    EXPECT_NEAR(AngleBetween(t.localRotation(), Euler(0, 45, 0)), 0, 0.05);

    // Both the move and the rotation have this transform as target, hence 2.
    EXPECT_EQ(Tween::Kill(&t), 2);
    engine.Frames(10);
    EXPECT_EQ(t.localPosition(), halfway) << "a killed tween stops where it stands";
    EXPECT_FALSE(completed);

    Tween::LocalMove(t, {0, 0, 0}, 1).SetEase(Ease::Linear);
    Tween::LocalRotate(t, Identity(), 1).SetEase(Ease::Linear);
    engine.Step();
    // One frame of the new tween covers 1/60 of the way from 5 to 0, about 4.917; starting again
    // from 0 or 10 would miss this clearly.
    EXPECT_NEAR(t.localPosition().x, 5 - 5.0f / 60, 1e-3) << "no jump back to the first tween's start";
    EXPECT_NEAR(AngleBetween(t.localRotation(), Euler(0, 45 - 45.0f / 60, 0)), 0, 0.05);
    // With the single step above this makes 60 frames, the whole second.
    engine.Frames(59);
    EXPECT_EQ(t.localPosition(), Vector3(0));
}

TEST_F(TweenTest, DelayWaitsThenCapturesTheStartValue) {
    Transform& t = MakeTransform();
    long doneAt = -1;
    // The delay takes 6 frames and the move 12, so completion falls on frame 18.
    Tween::LocalMove(t, {4, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([&] {
        doneAt = Frame();
    });
    engine.Frames(3);
    EXPECT_EQ(t.localPosition(), Vector3(0)) << "nothing moves during the delay";
    t.SetLocalPosition({2, 0, 0});  // moved by something else while the tween waits
    engine.Frames(3 + 6);           // delay over, then half of the tween
    // Halfway from 2 to 4 is 3. A start value captured when the tween was created would give 2
    // instead.
    EXPECT_NEAR(t.localPosition().x, 3, 1e-3) << "starts from where the object stands after the delay";
    engine.Frames(10);
    EXPECT_EQ(doneAt, 18);
    EXPECT_EQ(t.localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, OnCompleteRunsOnceExactlyAtTheEndValue) {
    struct Case {
        Ease ease;
        float to;
    };
    for (Case c : {Case{Ease::OutQuad, 3.3f}, Case{Ease::Linear, -7.1f}, Case{Ease::OutBack, 0.7f},
                   Case{Ease::OutElastic, 1e3f}, Case{Ease::OutBounce, 0.1f}}) {
        float v = 1.1f;  // with these ends, start + (end - start) rounds off the end
        int calls = 0;
        long at = 0;
        // The tween works on v by reference, so it must end before v leaves the loop body; the 30
        // frames below are twice its length.
        Tween::Float([&] { return v; }, [&](float x) { v = x; }, c.to, 0.25f).SetEase(c.ease).OnComplete([&] {
            ++calls;
            at = Frame();
            EXPECT_EQ(v, c.to) << "the end value is in place when OnComplete runs";
        });
        // The engine keeps running between cases, so the frame of completion is measured from
        // here.
        const long start = Frame();
        engine.Frames(30);
        EXPECT_EQ(calls, 1) << "ease " << static_cast<int>(c.ease);
        EXPECT_EQ(at - start, 15);
        EXPECT_EQ(v, c.to);
    }
    // The transform shortcuts land exactly too, and a zero-length tween ends in its first frame.
    Transform& t = MakeTransform();
    Tween::Scale(t, 1.7f, 0.3f);
    Tween::LocalRotate(t, Vector3(0, -120, 0), 0.3f);
    Tween::Move(t, {0.1f, 0.2f, 0.3f}, 0);
    engine.Step();
    EXPECT_EQ(t.position(), Vector3(0.1f, 0.2f, 0.3f));
    // Together with the step above this makes 18 frames, exactly the 0.3 s of the scale and the
    // rotation.
    engine.Frames(17);
    EXPECT_EQ(t.localScale(), Vector3(1.7f));
    // Compared by angle, since two quaternions for one rotation may differ in sign or rounding.
    EXPECT_NEAR(AngleBetween(t.localRotation(), Euler(0, -120, 0)), 0, 1e-3);
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndHaveTheirShape) {
    // Walks the enum by number, so it relies on the values running without gaps up to InOutBounce;
    // an ease added after that one would not be checked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << "ease " << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << "ease " << e;
        // Times outside 0 to 1 are clamped, so -2 gives the start and 3 the end.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), -2), 0) << "ease " << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 3), 1) << "ease " << e;
    }
    struct Case {
        Ease ease;
        float t, value;
    };
    // Worked by hand from the usual formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutQuad
    // at 0.25 is 2 * 0.25^2 = 0.125. OutBounce first touches 1 at 1 / 2.75, and InBack dips below
    // 0 before it rises.
    for (Case c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InOutQuad, 0.75f, 0.875f},
          Case{Ease::OutCubic, 0.5f, 0.875f}, Case{Ease::InOutSine, 0.5f, 0.5f},
          Case{Ease::OutBounce, 1 / 2.75f, 1}, Case{Ease::InBack, 0.5f, -0.0876975f}})
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    float peak = 0;
    // Samples stop at 0.99, because the overshoot lies inside the curve and the value at 1 is
    // exactly 1.
    for (int i = 0; i < 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, float(i) * 0.01f));
    EXPECT_GT(peak, 1.05f) << "OutBack overshoots";
}

TEST_F(TweenTest, RotationsTakeTheShortestWayInLocalAndWorldSpace) {
    Transform& t = MakeTransform();
    t.SetLocalEulerAngles({0, 10, 0});
    // From 10 to 350 the short way is 20 degrees back through 0, so the middle is no rotation at
    // all. Blending the raw angles would pass 180.
    Tween::LocalRotate(t, Vector3(0, 350, 0), 1).SetEase(Ease::Linear);
    engine.Frames(30);
    EXPECT_NEAR(AngleBetween(t.localRotation(), Identity()), 0, 0.05) << "through 0, not through 180";

    // World rotation under a turned parent.
    Transform& parent = MakeTransform("parent");
    // With the parent turned by 90 degrees, world and local values differ, so a tween that wrote
    // its world goal as a local value would end in the wrong place.
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& child = GameObject::Create("child", &parent)->transform();
    const Quaternion goal = Euler(30, 0, 0);
    Tween::Rotate(child, goal, 0.2f);
    Tween::Move(child, {1, 2, 3}, 0.2f);
    // 12 frames are the full 0.2 s of both tweens.
    engine.Frames(12);
    EXPECT_NEAR(AngleBetween(child.rotation(), goal), 0, 1e-3);
    EXPECT_NEAR(glm::length(child.position() - Vector3(1, 2, 3)), 0, 1e-5);
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalCallbacksAndInsertInTime) {
    Transform& t = MakeTransform();
    std::vector<std::pair<std::string, long>> trace;
    // Builds a callback that records its label and frame. The label is copied, because note's
    // parameter is gone by the time the callback runs, while the trace is shared by reference.
    auto note = [&](const char* what) { return [&trace, this, what] { trace.emplace_back(what, Frame()); }; };
    float a = 0, b = 0;
    // In seconds: grow and the joined float run from 0 to 0.1, the interval reaches 0.3, the
    // callback fires there, and shrink runs from 0.3 to 0.4. The inserts start at 0.05 and end by
    // 0.1, so they do not lengthen the whole.
    Sequence s =
        Sequence::Create()
            .Append(Tween::Scale(t, 2, 0.1f).SetEase(Ease::Linear).OnComplete(note("grow")))
            .Join(
                Tween::Float([&] { return a; }, [&](float x) { a = x; }, 1, 0.1f).OnComplete(note("joined")))
            .AppendInterval(0.2f)
            .AppendCallback(note("callback"))
            .Append(Tween::Scale(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete(note("shrink")))
            .Insert(0.05f, Tween::Float([&] { return b; }, [&](float x) { b = x; }, 1, 0.05f)
                               .OnComplete(note("inserted")))
            .InsertCallback(0.05f, note("early callback"))
            .OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    engine.Frames(6);
    EXPECT_EQ(t.localScale(), Vector3(2));
    engine.Frames(15);  // 0.35 s: halfway through the shrink, which started from 2
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-3);
    engine.Frames(10);
    EXPECT_EQ(t.localScale(), Vector3(1));
    // Three members end on frame 6 and report in the order they were added, not by start time. The
    // sequence's own callback comes after its last member's.
    const std::vector<std::pair<std::string, long>> expected = {
        {"early callback", 3}, {"grow", 6},    {"joined", 6},   {"inserted", 6},
        {"callback", 18},      {"shrink", 24}, {"sequence", 24}};
    EXPECT_EQ(trace, expected);
    // A finished sequence ends by itself, without a kill.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependMovesEverythingBackAndDelaysCountInTheSequence) {
    Transform& t = MakeTransform();
    std::vector<std::pair<std::string, long>> trace;
    auto note = [&](const char* what) { return [&trace, this, what] { trace.emplace_back(what, Frame()); }; };
    // Without the outer delay, the scale takes 0.05 to 0.15, the move 0.15 to 0.25, and the
    // delayed scale waits until 0.35 and ends at 0.45. The outer 0.1 s shifts all three, so the
    // ends fall at 0.25, 0.35 and 0.55 s: frames 15, 21 and 33.
    Sequence::Create()
        .Append(Tween::LocalMove(t, {1, 0, 0}, 0.1f).OnComplete(note("second")))
        .Prepend(Tween::Scale(t, 3, 0.1f).OnComplete(note("first")))
        .PrependInterval(0.05f)
        .Append(Tween::Scale(t, 1, 0.1f).SetDelay(0.1f).OnComplete(note("delayed")))
        .SetDelay(0.1f);
    engine.Frames(60);
    const std::vector<std::pair<std::string, long>> expected = {
        {"first", 15}, {"second", 21}, {"delayed", 33}};
    EXPECT_EQ(trace, expected);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    // Axes with strength 0 matter too: they must stay still to within 0.01 degrees.
    for (Vector3 strength : {Vector3(10, 0, 0), Vector3(0, 0, 8), Vector3(10, 5, 0), Vector3(6, 6, 6)}) {
        Transform& t = MakeTransform();
        const Quaternion start = Euler(0, 30, 0);
        t.SetLocalRotation(start);
        const TweenHandle h = Tween::ShakeRotation(t, 0.5f, strength);
        float peak = 0;
        // One frame short of the 30 that 0.5 s takes, so the shake is still running at every
        // check.
        for (int f = 0; f < 29; ++f) {
            engine.Step();
            // Undoing the start rotation leaves just the shake's offset, which would otherwise be
            // mixed with the 30 degree turn.
            const Vector3 off = ToEuler(glm::inverse(start) * t.localRotation());
            for (int a = 0; a < 3; ++a)
                EXPECT_LE(std::abs(Signed(off[a])), strength[a] + 1e-2f) << "axis " << a << " frame " << f;
            // The angle covers all axes together; for strength (10, 5, 0) it must exceed 5 degrees
            // at some frame.
            peak = std::max(peak, AngleBetween(start, t.localRotation()));
        }
        EXPECT_GT(peak, 0.5f * std::max({strength.x, strength.y, strength.z})) << "it does shake";
        // The 30th frame ends the shake, and the start rotation must be back in place.
        engine.Step();
        EXPECT_FALSE(h.IsActive());
        EXPECT_NEAR(AngleBetween(t.localRotation(), start), 0, 1e-3);
    }
}

TEST_F(TweenTest, ShakeFadesOutUnlessToldNot) {
    // Returns the largest swing in frames 23 to 30 of a 30-frame shake, where fading makes the
    // difference. The new transform starts unrotated, so its angle from identity is the swing
    // itself.
    auto lateSwing = [&](bool fadeOut) {
        Transform& t = MakeTransform();
        Tween::ShakeRotation(t, 0.5f, {10, 0, 0}, 10, 90, fadeOut);
        float late = 0;
        for (int f = 1; f <= 30; ++f) {
            engine.Step();
            if (f > 22) late = std::max(late, AngleBetween(Identity(), t.localRotation()));
        }
        return late;
    };
    // Of a strength of 10 degrees, the faded shake has less than 6.5 left this late, while the
    // other still gets above 9.5.
    EXPECT_LT(lateSwing(true), 6.5f);
    EXPECT_GT(lateSwing(false), 9.5f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& t = MakeTransform("t");
    Transform& u = MakeTransform("u");
    // One object now offers three separate targets: its transform, this component and the object
    // itself. Each gets a tween of its own below, so a kill that matched by object would stop too
    // many.
    Swatch* sw = u.gameObject().AddComponent<Swatch>();
    Tween::LocalMove(t, {1, 0, 0}, 1);
    const TweenHandle uMove = Tween::LocalMove(u, {1, 0, 0}, 1);
    const TweenHandle fill = Tween::FillAmount(*sw, 1, 1);
    float v = 0;
    // The last argument names the target, which a tween made from a getter and a setter otherwise
    // lacks.
    const TweenHandle onObject =
        Tween::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1, &u.gameObject());
    // A sequence member on t dies; the rest of its sequence goes on.
    float w = 0;
    const Sequence s = Sequence::Create()
                           .Append(Tween::Scale(t, 2, 0.5f))
                           .Join(Tween::Float([&] { return w; }, [&](float x) { w = x; }, 1, 0.5f));
    engine.Frames(3);
    EXPECT_EQ(Tween::Kill(&t), 2) << "the move and the sequence member";
    const Vector3 scale = t.localScale();
    EXPECT_EQ(Tween::Kill(sw), 1);
    EXPECT_EQ(Tween::Kill(&u.gameObject()), 1) << "exact targets only: the transform's tween stays";
    EXPECT_TRUE(uMove.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(onObject.IsActive());
    // With the 3 frames before, this passes the sequence's 30 frames, so the surviving member
    // reaches its end and the sequence finishes.
    engine.Frames(30);
    EXPECT_EQ(t.localScale(), scale);
    EXPECT_EQ(w, 1);
    EXPECT_FALSE(s.IsActive());
    // Stopped tweens are not counted a second time.
    EXPECT_EQ(Tween::Kill(&t), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndKeepsTweensStartedByItsCallback) {
    Transform& t = MakeTransform();
    TweenHandle follow;
    // The kill comes while the tween is still in its delay, so completing has to reach the end
    // value without the move ever having started. The callback then adds a tween on the very
    // target being killed, which must be neither stopped nor counted.
    Tween::LocalMove(t, {5, 0, 0}, 1).SetDelay(1).OnComplete([&] {
        follow = Tween::LocalMove(t, {0, 0, 0}, 1);
    });
    Tween::Scale(MakeTransform("other"), 2, 1).Kill();  // frees a record for the new tween to reuse
    engine.Step();
    EXPECT_EQ(Tween::Kill(&t, true), 1);
    EXPECT_EQ(t.localPosition(), Vector3(5, 0, 0));
    EXPECT_TRUE(follow.IsActive()) << "the completion callback's new tween survives the kill";

    // A sequence killed with complete runs its members and callbacks to the end.
    int calls = 0;
    // Completing must go through the members in order: the scale passes 3, the callback runs once,
    // and the last member leaves 4.
    Sequence s = Sequence::Create()
                     .Append(Tween::Scale(t, 3, 1))
                     .AppendCallback([&] { ++calls; })
                     .Append(Tween::Scale(t, 4, 1));
    engine.Step();
    s.Kill(true);
    EXPECT_EQ(t.localScale(), Vector3(4));
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetOrLinkedObject) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* link = GameObject::Create("link");
    int completes = 0;
    const TweenHandle move =
        Tween::LocalMove(go->transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++completes; });
    float v = 0;
    int writes = 0;
    // This tween has no target, so only its link ties it to an object.
    const TweenHandle linked = Tween::Float([&] { return v; },
                                            [&](float x) {
                                                v = x;
                                                ++writes;
                                            },
                                            1, 0.5f)
                                   .SetLink(link);
    // Both its member's target and its link are the doomed object.
    const Sequence seq = Sequence::Create().Append(Tween::Scale(go->transform(), 2, 1)).SetLink(go);
    engine.Frames(3);
    Destroy(go);
    Destroy(link);
    engine.Step();  // destroyed at the end of this frame
    // Read only after the step that carries out the destruction, because the tween may still write
    // during that frame.
    const int writesBefore = writes;
    engine.Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(writes, writesBefore);
    // Dying with an object is not completion, so the callback stays silent.
    EXPECT_EQ(completes, 0);
    // All three are released, not left behind as idle entries.
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    float game = 0, real = 0;
    Tween::Float([&] { return game; }, [&](float x) { game = x; }, 1, 0.5f).SetEase(Ease::Linear);
    // SetUpdate(true) makes this one follow real time, whatever the time scale.
    Tween::Float([&] { return real; }, [&](float x) { real = x; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    engine.Frames(6);
    Time::SetTimeScale(0);
    // 6 of 30 frames have run, so the game-time tween is held at 0.2.
    const float held = game;
    engine.Frames(30);
    EXPECT_EQ(game, held);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(0.5f);
    engine.Frames(12);  // 0.1 s of game time
    // 0.1 s before the pause plus 0.1 s now is 0.2 of 0.5 s, hence 0.4.
    EXPECT_NEAR(game, 0.4f, 1e-3);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensAndOldHandlesStayHarmless) {
    Transform& t = MakeTransform();
    TweenHandle self, other, next;
    other = Tween::Scale(t, 5, 1);
    // The callback reads self by reference. That works because it runs in a later frame, after the
    // handle has been assigned.
    self = Tween::LocalMove(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        self.Kill(true);  // already finished: nothing happens
        other.Kill();
        next = Tween::LocalMove(t, {2, 0, 0}, 0.1f).SetEase(Ease::Linear);
    });
    engine.Frames(6);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(t.localPosition(), Vector3(1, 0, 0)) << "the new tween waits for the next frame";
    engine.Frames(3);
    // 3 of the new tween's 6 frames have run, halfway from 1 to 2.
    EXPECT_NEAR(t.localPosition().x, 1.5f, 1e-3);

    // A sequence callback that kills its own sequence stops the members after it.
    Sequence s;
    int after = 0;
    // Both callbacks sit at time 0 and fall due in the same frame, so the kill has to take effect
    // between them. The handle s is declared beforehand so that the first callback can reach it.
    s = Sequence::Create().AppendCallback([&] { s.Kill(); }).AppendCallback([&] { ++after; });
    engine.Frames(3);
    EXPECT_EQ(after, 0);

    // Dead handles do nothing, even once their slots hold new tweens.
    engine.Frames(10);
    const TweenHandle fresh = Tween::LocalMove(t, {9, 0, 0}, 1);
    for (const TweenHandle& h : {self, other, TweenHandle(s), TweenHandle()}) {
        EXPECT_FALSE(h.IsActive());
        // Every call here has a visible effect if it reaches the fresh tween through a reused
        // slot: the callback would fail the test, the kill would end the tween, and the delay
        // would keep it from arriving in 60 frames.
        h.SetEase(Ease::Linear).SetDelay(3).OnComplete([] { FAIL(); }).Kill(true);
    }
    EXPECT_TRUE(fresh.IsActive());
    engine.Frames(60);
    EXPECT_EQ(t.localPosition(), Vector3(9, 0, 0));
}

TEST_F(TweenTest, ValueTweensWorkThroughGettersAndSetters) {
    Swatch* sw = GameObject::Create("swatch")->AddComponent<Swatch>();
    int n = 0;
    std::vector<int> seen;
    // The six steps give 0.33, 0.67, 1, 1.33, 1.67 and 2 before rounding, which matches the list
    // expected below.
    Tween::Int([&] { return n; },
               [&](int x) {
                   n = x;
                   seen.push_back(x);
               },
               2, 0.1f)
        .SetEase(Ease::Linear);
    Tween::Color(*sw, {0, 0.5f, 1, 1}, 0.1f);
    // Its delay equals the colour tween's length, so it starts from the finished colour and the
    // two never write it at the same time.
    Tween::Fade(*sw, 0.25f, 0.1f).SetDelay(0.1f);
    Tween::FillAmount(*sw, 0.8f, 0.1f);
    Tween::AnchorPos(*sw, {-76, 30}, 0.1f);
    Vector3 vec(1);
    Tween::Vector([&] { return vec; }, [&](const Vector3& x) { vec = x; }, {4, 5, 6}, 0.1f);
    engine.Frames(6);
    // Even repeated values are passed to the setter, so all six frames show up.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 2, 2})) << "rounded at every step";
    EXPECT_EQ(sw->color(), (pw::Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(sw->fillAmount(), 0.8f);
    EXPECT_EQ(sw->anchoredPosition(), Vector2(-76, 30));
    EXPECT_EQ(vec, Vector3(4, 5, 6));
    engine.Frames(6);
    EXPECT_EQ(sw->color(), (pw::Color{0, 0.5f, 1, 0.25f})) << "the fade changes alpha only";
}

TEST_F(TweenTest, SequencesRefuseChangesOnceRunningAndMembersThatCannotJoin) {
    LogCapture log;
    Transform& t = MakeTransform();
    // Stepped below before it is offered to a sequence, so that it counts as already running.
    const TweenHandle ran = Tween::Scale(t, 2, 1);
    Sequence s = Sequence::Create().Append(Tween::LocalMove(t, {1, 0, 0}, 0.1f));
    engine.Step();
    s.Append(Tween::Scale(t, 3, 0.1f)).AppendInterval(1);
    EXPECT_TRUE(log.Contains("cannot change once it has started"));
    // Neither the scale nor the interval was added; accepting both would make it 1.2 s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);

    Sequence a = Sequence::Create(), b = Sequence::Create();
    // An empty sequence may join another, but after this b lies inside a, so adding a to b would
    // close a loop.
    a.Append(b);
    b.Append(a);    // would contain itself
    a.Append(ran);  // already running
    EXPECT_TRUE(log.Contains("cannot join one"));
    // The refused running tween would have added a second.
    EXPECT_EQ(a.Duration(), 0);
    // A sequence of zero length must still finish by itself rather than stay active for good.
    engine.Frames(3);
    EXPECT_FALSE(a.IsActive());
}

}  // namespace
