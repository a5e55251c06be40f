// Effect objects that take themselves away: after a delay in game or real time, on animation-end
// events, when hidden.
#include "framework/AutoDesactive.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {
namespace {

class AutoDesactiveTest : public ::testing::Test {
protected:
    AutoDesactive* Make() { return GameObject::Create("fx")->AddComponent<AutoDesactive>(); }
    // Frames until the object of `c` is gone, or -1 after `limit`.
    int FramesUntilGone(AutoDesactive* c, int limit = 300) {
        // The reference turns empty once the object is destroyed, which is why the loop tests it
        // and does not touch the component again.
        Ref<GameObject> go(&c->gameObject());
        for (int i = 1; i <= limit; ++i) {
            engine.Step();
            if (!go) return i;
        }
        return -1;
    }
    Engine engine;
};

TEST_F(AutoDesactiveTest, InitDestroysAfterTheDelayInGameOrRealTime) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        int frames;  // 0.5 s at 60 frames a second
    };
    // Half a second is 30 frames at normal speed and 60 at half speed. Real time ignores the
    // scale, so a stopped clock and a doubled one both still give 30.
    for (const Case& c : {Case{false, 1, 30}, Case{false, 0.5f, 60}, Case{true, 0, 30}, Case{true, 2, 30}}) {
        engine.time().timeScale = c.timeScale;
        AutoDesactive* fx = Make();
        // Both settings are in place before Init, which starts the countdown.
        fx->Delay = 0.5f;
        fx->IgnoreTimeScale = c.ignoreTimeScale;
        fx->Init();
        EXPECT_EQ(FramesUntilGone(fx), c.frames) << c.ignoreTimeScale << " " << c.timeScale;
    }
}

TEST_F(AutoDesactiveTest, WithoutInitNothingHappens) {
    AutoDesactive* fx = Make();
    // The object is still there after two seconds of frames.
    EXPECT_EQ(FramesUntilGone(fx, 120), -1);
}

TEST_F(AutoDesactiveTest, AnimationEndEventsDismissOnlyWhenAsked) {
    AutoDesactive* kept = Make();
    kept->OnAnimationPlayFinished(1);
    kept->OnAnimationPlayFinished2("pop");
    AutoDesactive* byId = Make();
    byId->DismissByAnimEvent = true;
    byId->OnAnimationPlayFinished(1);
    AutoDesactive* byName = Make();
    byName->DismissByAnimEvent = true;
    byName->OnAnimationPlayFinished2("pop");
    // No frame is stepped here: a dismissal only marks the object, which can still be queried
    // through its component.
    EXPECT_FALSE(kept->gameObject().destroyPending());
    EXPECT_TRUE(byId->gameObject().destroyPending());
    EXPECT_TRUE(byName->gameObject().destroyPending());
}

TEST_F(AutoDesactiveTest, HidingDestroysWhenDismissWhenInvisible) {
    AutoDesactive* hidden = Make();
    // Without the flag, hiding merely deactivates the object and it can be shown again.
    hidden->Desactive();
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_FALSE(hidden->gameObject().destroyPending());

    AutoDesactive* viaObject = Make();
    viaObject->DismissWhenInvisible = true;
    viaObject->Desactive();
    AutoDesactive* viaComponent = Make();
    viaComponent->DismissWhenInvisible = true;
    // Switching off the component alone counts as hiding too, even though its object was not
    // deactivated.
    viaComponent->SetEnabled(false);
    EXPECT_TRUE(viaObject->gameObject().destroyPending());
    EXPECT_TRUE(viaComponent->gameObject().destroyPending());
}

}  // namespace
}  // namespace pw
