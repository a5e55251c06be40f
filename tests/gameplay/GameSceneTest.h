#pragma once
// A fixture that runs the real game scene on the shipped assets, headless, with a fresh profile
// and an empty call journal. Tests may change the tuning record or the level list before Boot().
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayerHelper.h"
#include "app/AssetLoader.h"
#include "app/GameScenes.h"
#include "gameplay/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "profile/Game.h"
#include "support/Journal.h"

namespace pw::test {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        Result<GameAssets> loaded = AssetLoader().LoadGame();
        EXPECT_TRUE(loaded) << loaded.error;
        if (loaded) assets = std::move(*loaded.value);
    }
    /// Replaces the level list with the levels in `json` (the levels.json format), over the
    /// shipped templates.
    void UseLevels(const std::string& json) {
        auto parsed = AssetLoader::ParseLevels(json, "test-levels.json", engine.templates());
        ASSERT_TRUE(parsed) << parsed.error;
        assets.levels = *parsed.value;
    }
    /// Loads the game scene and waits until the first level accepts touches.
    void Boot(int levelNum = 1) {
        if (levelNum != 1) Game::User().SetLevelNum(levelNum);
        GameScenes::Register(engine.scenes(), std::make_shared<const GameAssets>(assets));
        engine.scenes().LoadSceneNow(GameScenes::kGame);
        ASSERT_TRUE(player.Until([] { return GamePlay::Instance && GamePlay::Instance->IsStageReady(); }))
            << "the first level never became ready";
    }
    /// Lets the goods in the baskets settle.
    void Settle() { player.Seconds(0.6f); }

    GamePlay& gp() { return *GamePlay::Instance; }

    LogCapture log;
    Engine engine;
    test::Journal journal;  ///< what the services did
    GameAssets assets;
    PlayerHelper player{engine};
};

}  // namespace pw::test
