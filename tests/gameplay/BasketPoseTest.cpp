// A good waits in its basket turned as it will lie once dropped in the box: every kind of good of
// the shipped levels, in the first level that holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "GameSceneTest.h"
#include "gameplay/AllLevels.h"
#include "gameplay/BasketObject.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/render/MeshFilter.h"

using namespace pw;
using namespace pw::test;

namespace {

/// Where the drawn mesh of `go` points, seen from above: its x axis in the ground plane, degrees.
float Heading(const GameObject& go) {
    const auto* mesh = go.GetComponentInChildren<MeshFilter>();
    const Vector3 x = (mesh ? mesh->transform() : go.transform()).rotation() * Vector3(1, 0, 0);
    return glm::degrees(std::atan2(-x.z, x.x));
}

/// How far apart two headings are for a footprint that looks the same turned by `period` degrees.
float Apart(float a, float b, float period) {
    const float d = std::fmod(std::abs(a - b), period);
    return std::min(d, period - d);
}

class BasketPoseTest : public GameSceneTest {
protected:
    /// The first level number that holds each kind of good, by the good's name.
    std::map<std::string, int> FirstLevelOfEachGood() const {
        std::map<std::string, int> first;
        const auto& levels = assets.levels->Levels;
        for (size_t i = 0; i < levels.size(); ++i)
            if (const auto* level = dynamic_cast<const LevelData*>(levels[i].get()))
                for (const BasketData& b : level->BasketObjects)
                    first.emplace(b.BasketObject.name(), static_cast<int>(i) + 1);
        return first;
    }
    /// Opens the level's first box big enough for `basket`'s good and drops one into it.
    ObjectGridDataContainer* DropOne(BasketController& basket) {
        const ObjectData& block = basket.BasketObject->correspondingObject->ObjectData;
        for (const Ref<BaseBoxGrid>& grid : LevelManager::Instance->baseboxGrids) {
            if (grid->sizeX < block.XSize || grid->sizeY < block.YSize || grid->sizeZ < block.ZSize) continue;
            // Straight through the box: in some levels a shelf hides a box from the camera.
            bool swallow = false;
            grid->BoxConroller->OnTouchDown(RaycastHit{}, swallow);
            if (!player.Until([&] { return grid->BoxConroller->IsReady; })) return nullptr;
            BasketManager::Instance->BasketScaleUp(&basket);
            return grid->PlaceObject(0, 0, basket.BasketObject.get()) ? grid->PlacedBasketObjects.back().get()
                                                                      : nullptr;
        }
        return nullptr;
    }
};

TEST_F(BasketPoseTest, EveryShippedGoodWaitsTurnedAsItLiesOnceDropped) {
    ASSERT_TRUE(assets.levels);
    const std::map<std::string, int> first = FirstLevelOfEachGood();
    ASSERT_GE(first.size(), 10u);
    engine.SetRunSeed(7);  // the same piles every run
    Boot();
    for (const auto& [good, level] : first) {
        SCOPED_TRACE(good + " of level " + std::to_string(level));
        gp().Play(level);
        ASSERT_TRUE(player.Until([this] { return gp().IsStageReady(); }));
        Settle();
        BasketController* basket = nullptr;
        for (const Ref<BasketController>& b : LevelManager::Instance->BasketControllers)
            if (b->BasketObject.name() == good) basket = b.get();
        ASSERT_NE(basket, nullptr);
        const ObjectGridDataContainer* placed = DropOne(*basket);
        ASSERT_NE(placed, nullptr) << "no box of the level took it";

        // A square footprint lands the same turned a quarter, any other the same turned a half.
        const ObjectData& block = placed->ObjectData;
        const float period = block.XSize == block.YSize ? 90.0f : 180.0f;
        const float landed = Heading(placed->gameObject());
        // Goods jostle as the pile settles (by up to about 15 degrees); turned the other way, a
        // good is 90 degrees off.
        for (const Ref<BasketObject>& waiting : basket->BasketObjects) {
            if (!waiting->gameObject().activeSelf()) continue;
            const float heading = Heading(waiting->gameObject());
            EXPECT_LT(Apart(heading, landed, period), 30.0f)
                << "waits at " << heading << " degrees, lands at " << landed;
        }
    }
}

}  // namespace
