#pragma once
// A small game for the screens: the services (analytics, ads, sound), the screen registry as the
// game builds it, a game controller with star thresholds 0.3 / 0.6 / 1.0 and a level manager, but
// no level content. Touches go through the engine's input and the UI event system, as a player's do.
#include <gtest/gtest.h>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/GameScreen.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIManager.h"
#include "support/FakeAdNetwork.h"
#include "support/Journal.h"

namespace pw::test {

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        GameObject::Create("GAWrapper")->AddComponent<GAWrapper>();
        std::vector<FakeAdNetwork*> made;
        ads = MakeFakeAds(
            {Advertiser::AdMob},
            {AdPlacement::Coin, AdPlacement::CoinSkin, AdPlacement::ShopSkin, AdPlacement::ShopCoin,
             AdPlacement::Retry, AdPlacement::SkipReward, AdPlacement::Revive},
            &made);
        admob = made.at(0);
        GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        ui = ScreenTemplates::BuildRegistry();
        hud = ui->GameScreen.get();
        GameObject* go = GameObject::Create("GamePlay");
        go->SetActive(false);
        gp = go->AddComponent<GamePlay>();
        gp->GameConfig.StarsProgress = {0.3f, 0.6f, 1.0f};
        go->SetActive(true);
        GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        engine.Step();  // starts: the level manager restarts level 1
    }
    /// Plays the reached level `level` and waits until it accepts touches.
    void PlayLevel(int level) {
        Game::User().SetLevelNum(level);
        gp->Restart();
        engine.Frames(30);
        ASSERT_TRUE(gp->IsStageReady());
    }

    /// Centre of `go`'s rect on screen, in pixels.
    static glm::vec2 CentreOf(const GameObject& go) {
        return go.GetComponent<RectTransform>()->ScreenRect().center();
    }
    /// A tap at `at`: down in one frame, up in the next.
    void Tap(glm::vec2 at, int id = 0) {
        engine.input().Push({PointerEvent::Down, id, at});
        engine.Step();
        engine.input().Push({PointerEvent::Up, id, at});
        engine.Step();
    }
    /// Taps the middle of `button` through the UI hit test.
    void Click(const Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name() << " is hidden";
        Tap(CentreOf(button->gameObject()));
    }

    LogCapture log;
    Engine engine;
    test::Journal journal;  ///< what the services did
    UIManager* ui = nullptr;
    GameScreen* hud = nullptr;
    GamePlay* gp = nullptr;
    /// The facade, over one scripted AdMob network (everything fails until a test says otherwise).
    Ads* ads = nullptr;
    FakeAdNetwork* admob = nullptr;
};

}  // namespace pw::test
