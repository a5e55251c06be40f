/*
 * Checks which device effect each vibration call produces, by reading the engine's journal of
 * effects. Shakes go through a component that must have started, and a gate there drops calls that
 * follow too closely. The tests therefore advance game time between calls. They also cover the
 * user's vibration setting and the Android level at which coin haptics change form.
 */
#include "device/Vibrator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/Handheld.h"
#include "device/VibratorAndroid.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/HapticsSdkStandIn.h"
#include "platform/system/DeviceServices.h"
#include "profile/Game.h"

namespace pw {
namespace {

class VibratorTest : public ::testing::Test {
protected:
    VibratorTest() {
        shaker = GameObject::Create("VibratorAndroid")->AddComponent<VibratorAndroid>();
        engine.Step();
    }

    // Returns the whole journal since the engine was created. Nothing clears it, so callers
    // compare either the tail or the last entry.
    std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& e : engine.device().Journal()) out.push_back(e.text);
        return out;
    }
    // Runs frames until `seconds` of game time have passed.
    void Wait(float seconds) {
        // The small tolerance absorbs float rounding in the summed frame times, which could
        // otherwise cost one extra frame.
        const float until = engine.time().time + seconds;
        while (engine.time().time < until - 1e-4f) engine.Step();
    }

    Engine engine;
    VibratorAndroid* shaker = nullptr;
};

const std::string kShake = "SetVibrator VibratorAndroid 15 30 -1";

TEST_F(VibratorTest, EachOperationReachesItsOutletAndTheSettingGatesOnlyItsOwn) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> on, off;  // effects with vibration on / off
    };
    // Equal `on` and `off` lists mark calls that ignore the vibration setting, as the haptic ones
    // do. Two empty lists mark calls that produce no effect either way.
    const std::vector<Case> cases = {
        {"VibratorMedium", Vibrator::VibratorMedium, {kShake}, {}},
        {"VibratorLight", Vibrator::VibratorLight, {kShake}, {}},
        {"ImpactLight", Vibrator::ImpactLight, {kShake}, {}},
        {"VibratorDraw", Vibrator::VibratorDraw, {"SetVibrator VibratorAndroid 5 25 -1"}, {}},
        {"Vibrate", Vibrator::Vibrate, {"Vibrate"}, {}},
        {"VibratorHeavy", Vibrator::VibratorHeavy, {}, {}},
        {"VibrateDefault", Vibrator::VibrateDefault, {}, {}},
        {"OnUICoinApear", Vibrator::OnUICoinApear, {"Haptic MediumImpact"}, {"Haptic MediumImpact"}},
        {"OnUICoinCollect", Vibrator::OnUICoinCollect, {"Haptic MediumImpact"}, {"Haptic MediumImpact"}},
        {"OnInCreaseCoin", Vibrator::OnInCreaseCoin, {"Haptic MediumImpact"}, {"Haptic MediumImpact"}},
        {"OnEnterHighScoreStart",
         Vibrator::OnEnterHighScoreStart,
         {"Haptic HeavyImpact"},
         {"Haptic HeavyImpact"}},
        {"OnEnterHighScoreLine",
         Vibrator::OnEnterHighScoreLine,
         {"Haptic HeavyImpact"},
         {"Haptic HeavyImpact"}},
        {"Handheld.Vibrate", Handheld::Vibrate, {"Vibrate"}, {}},
    };
    for (bool enabled : {true, false}) {
        Game::User().VibratorEnable.SetValue(enabled);
        for (const Case& c : cases) {
            const size_t before = Effects().size();
            c.call();
            // Kept in a variable so that both iterators below come from the same vector; each call
            // to Effects returns a new one.
            const std::vector<std::string> all = Effects();
            EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), enabled ? c.on : c.off)
                << c.what << " with vibration " << (enabled ? "on" : "off");
            // The flag is true while the gate is open. A call made with vibration off must leave
            // it true, or it would block the next shake for nothing; with vibration on the flag is
            // not checked.
            EXPECT_TRUE(shaker->m_isVibratoring || enabled) << c.what << " closed the gate while off";
            Wait(0.2f);  // the gate reopens between cases
        }
    }
}

// Calls come at 0, 0.1 and 0.2 seconds, and the first and third shake. The third also shows that a
// dropped call does not restart the interval: counted from 0.1 the gate would still be closed at
// 0.2.
TEST_F(VibratorTest, OneLightShakeStartsPerGateInterval) {
    Vibrator::VibratorMedium();
    Wait(0.1f);
    Vibrator::VibratorMedium();  // dropped: the gate is still closed
    Wait(0.1f);
    Vibrator::VibratorMedium();  // 0.2 s after the first
    EXPECT_EQ(Effects(), (std::vector<std::string>{kShake, kShake}));
}

TEST_F(VibratorTest, CoinHapticsAreContinuousFromAndroidLevel26) {
    auto* haptics = dynamic_cast<HapticsSdkStandIn*>(engine.device().haptics.get());
    ASSERT_NE(haptics, nullptr);
    struct Case {
        int level;
        std::function<void()> call;
        std::string effect;
    };
    // Levels 25 and 26 sit on either side of the switch from a single impact to a continuous
    // haptic. The level is set before each call, so the cases do not depend on their order.
    for (const Case& c : {Case{25, Vibrator::OnInCreaseCoin, "Haptic MediumImpact"},
                          Case{26, Vibrator::OnInCreaseCoin, "ContinuousHaptic 1 0.18 0.06 LightImpact"},
                          Case{25, Vibrator::OnInDereaseCoin, "Haptic MediumImpact"},
                          Case{26, Vibrator::OnInDereaseCoin, "ContinuousHaptic 0.71 0.2 0.3 LightImpact"}}) {
        haptics->SetAndroidSDKVersion(c.level);
        c.call();
        EXPECT_EQ(Effects().back(), c.effect) << "API level " << c.level;
    }
}

}  // namespace
}  // namespace pw
