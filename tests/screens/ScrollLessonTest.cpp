// Level 2's drag lesson on the real game: given only where the basket row runs past the screen, and
// only after the first touch, so the HUD's start hint and the lesson never show together; a row the
// screen shows whole does not move under a drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/UiQuery.h"
#include "gameplay/BasketManager.h"
#include "gameplay/GameSceneTest.h"
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/UIManager.h"

using namespace pw;
using namespace pw::test;

namespace {

std::string Level(int baskets) {
    const char* goods[] = {"Good/Apple",  "Good/Soda", "Good/Bread", "Good/Eggs",
                           "Good/Butter", "Good/Cake", "Good/Pizza"};
    std::string row;
    for (int i = 0; i < baskets; ++i)
        row += std::string(i ? "," : "") + R"({ "BasketObject": ")" + goods[i] +
               R"(", "CorrespondingObjectLevelCount": 1 })";
    return R"({ "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" }, "levels": [)"
           R"({ "id": "a", "BoxDatas": [ { "Prefab": "Box/3x3x2", "TransformData": { "position": [0, 1.0, 0], "euler": [0, 90, 0] } } ], "BasketObjects": [ { "BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 1 } ] },)"
           R"({ "id": "b", "BoxDatas": [ { "Prefab": "Box/3x3x2", "TransformData": { "position": [0, 1.0, 0], "euler": [0, 90, 0] } } ], "BasketObjects": [)" +
           row + "] } ] }";
}

// The sentences on show on the HUD and the guide (not the icons, the hand or the level label).
int CaptionsShown() {
    int n = 0;
    for (const auto& w : UiQuery::Widgets())
        if (w["kind"] == "text" && (w["screen"] == "GuideScreen" || w["screen"] == "GameScreen") &&
            std::ranges::count(w["text"].get<std::string>(), ' ') >= 2)
            ++n;
    return n;
}

class ScrollLessonTest : public GameSceneTest {
protected:
    GuideScreen& guide() { return *UIManager::Instance->GameScreen->Guide; }
};

TEST_F(ScrollLessonTest, AWideRowGetsTheLessonAfterTheFirstTouchOneCaptionAtATime) {
    UseLevels(Level(7));
    Boot(2);
    Settle();
    EXPECT_FALSE(BasketManager::Instance->RowFitsScreen());
    EXPECT_FALSE(guide().IsHintVisible()) << "the lesson waits for the first touch";
    EXPECT_LE(CaptionsShown(), 1);
    player.Tap(player.DoorPoint());
    player.Seconds(0.5f);
    EXPECT_EQ(guide().CurrentHint(), "ScrollBasketList");
    EXPECT_TRUE(guide().IsHintVisible());
    EXPECT_EQ(CaptionsShown(), 1);
}

TEST_F(ScrollLessonTest, ARowTheScreenShowsWholeGetsNoLessonAndStaysCentredUnderADrag) {
    UseLevels(Level(2));
    Boot(2);
    Settle();
    ASSERT_TRUE(BasketManager::Instance->RowFitsScreen());
    player.Tap(player.DoorPoint());
    player.Seconds(0.5f);
    EXPECT_FALSE(guide().IsHintVisible());
    const Vector3 before = BasketManager::Instance->transform().position();
    const Vector2 from = player.BasketPoint(0);
    player.Down(from);
    for (int i = 1; i <= 10; ++i) player.Drag(from + Vector2(40.0f * i, 0));
    player.Up(from + Vector2(400, 0));
    player.Seconds(0.5f);
    EXPECT_LT(glm::distance(BasketManager::Instance->transform().position(), before), 1e-4f)
        << "the drag moved a row that needs no scrolling";
}

}  // namespace
