// What the player sees and hears answer each action: a good that does not fit shows its own shape
// as a shaking, fading ghost with the "NoFit" sound; a placement drops into its cell with glints;
// a selected basket is outlined, and erase mode lowers it, outlines the goods and marks the undo
// button; the row slides out over frames when the level is won.
#include <gtest/gtest.h>

#include <set>

#include "GameSceneTest.h"
#include "gameplay/BasketObject.h"
#include "gameplay/EraseHint.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "gameplay/SparkleBurst.h"
#include "gameplay/WrongObject.h"
#include "platform/core/Input.h"
#include "platform/math/Bounds.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameScreen.h"
#include "screens/UIManager.h"

using namespace pw;
using namespace pw::test;

namespace {

// Milk stands two layers high: a juice pack (two columns wide) between two cartons cannot fit.
constexpr const char* kMilkAndApples = R"({
  "defaults": { "LevelPrefab": "Level/Fridge", "BasketPrefab": "Basket/Default" },
  "levels": [ {
    "id": "milk",
    "BoxDatas": [ { "Prefab": "Box/3x3x2", "TransformData": { "position": [0, 1.0, 0], "euler": [0, 90, 0] } } ],
    "BasketObjects": [
      { "BasketObject": "Good/Milk", "CorrespondingObjectLevelCount": 3 },
      { "BasketObject": "Good/Apple", "CorrespondingObjectLevelCount": 3 },
      { "BasketObject": "Good/Juice", "CorrespondingObjectLevelCount": 2 }
    ] } ]
})";

// Each test starts with the small level above already open at its box, so it goes straight to
// picking baskets and touching cells. The baskets stand in the order of the level's list: 0 holds
// milk, 1 apples, 2 juice.
class FeedbackTest : public GameSceneTest {
protected:
    // The level text is handed over before Boot, which builds the level from it. A failed ASSERT
    // in SetUp makes the test framework skip the test body, so no test runs against a closed box.
    void SetUp() override {
        UseLevels(kMilkAndApples);
        Boot();
        Settle();
        ASSERT_TRUE(player.OpenBox());
    }
    BaseBoxGrid& grid() { return *player.Box(0)->BoxGrid; }
    // Ghosts are keyed by the template good that a basket hands out, not by the basket itself. The
    // result is null while no ghost has been made for that good, so callers check it first.
    WrongObject* GhostOf(int basket) {
        const GameObject* t = player.Basket(basket)->BasketObject->correspondingObject.object();
        auto it = BasketManager::Instance->m_wrongObjs.find(t);
        return it == BasketManager::Instance->m_wrongObjs.end() ? nullptr : it->second.get();
    }
    int Sounds(const std::string& name) const { return journal.SoundsOf(name); }
    // Passing true also collects filters from inactive children, so a ghost can be compared while
    // it is hidden. The order of the parts counts too, as the callers compare the two lists
    // element by element.
    static std::vector<MeshShape> MeshesOf(const GameObject& go) {
        std::vector<MeshFilter*> filters;
        go.GetComponentsInChildren(filters, true);
        std::vector<MeshShape> out;
        out.reserve(filters.size());
        for (const MeshFilter* f : filters) out.push_back(f->sharedMesh());
        return out;
    }
};

// Cartons in columns 0 and 2 of row 1 leave one free column between them, and a pack needs two.
// Milk is as high as the two-layer box, so the pack cannot lie on top of the cartons either.
TEST_F(FeedbackTest, AGoodThatDoesNotFitShowsItsOwnShapeShakesSaysNoAndFades) {
    player.SelectBasket(0);
    player.Tap(player.CellPoint(0, 1));
    player.Tap(player.CellPoint(2, 1));
    player.SelectBasket(2);
    // This pack does fit. It becomes the third placed good, index 2, and serves below as the model
    // for the ghost's shape and for its resting position.
    player.Tap(player.CellPoint(1, 0));
    ASSERT_EQ(grid().PlacedBasketObjects.size(), 3u);
    const GameObject& placed = grid().PlacedBasketObjects[2]->gameObject();
    WrongObject* ghost = GhostOf(2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(MeshesOf(ghost->gameObject()), MeshesOf(placed)) << "the ghost is the placed good's shape";
    std::vector<MeshRenderer*> renderers;
    ghost->gameObject().GetComponentsInChildren(renderers, true);
    for (const MeshRenderer* r : renderers) {
        EXPECT_TRUE(r->transparent());
        EXPECT_GT(r->drawColor().r, r->drawColor().g) << "red-tinted";
    }

    player.Seconds(0.5f);  // past the quiet time after a placement
    journal.Mark();
    player.Down(player.CellPoint(1, 1));  // between the cartons: the pack does not fit
    ASSERT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_EQ(Sounds("NoFit"), 1);
    // The grid keeps the cell at which it shows the ghost. The position worked out from it is
    // where the ghost would stand without the shake, and both the swing and the fading copy are
    // measured against it.
    const glm::ivec3 at = grid().m_wrongPos;
    const Vector3 rest =
        grid().BlockLocalPosition(at.x, at.y, at.z, grid().PlacedBasketObjects[2]->ObjectData);
    // Sideways offsets are kept in whole thousandths of a unit, so tiny float noise does not count
    // as movement: 0.0121 and 0.0123 both give 12. A ghost that stood still would leave a single
    // entry.
    std::set<float> xs;
    for (int i = 0; i < 8; ++i) {
        player.Drag(player.CellPoint(1, 1));  // held on the same cell: no new sound, one shake
        xs.insert(std::round((ghost->transform().localPosition().x - rest.x) * 1000));
    }
    player.Up(player.CellPoint(1, 1));
    EXPECT_EQ(Sounds("NoFit"), 1) << "once per appearance";
    EXPECT_GE(xs.size(), 3u) << "the ghost swings sideways";

    ASSERT_TRUE(player.Until([&] { return !ghost->gameObject().activeSelf(); }, 120));
    // The echo is looked up only after the ghost has switched itself off. It has to stand at the
    // resting position, not wherever the last swing had carried the ghost.
    GameObject* echo = ghost->echo();
    ASSERT_NE(echo, nullptr) << "a fading copy stays where the ghost stood";
    EXPECT_TRUE(echo->activeSelf());
    EXPECT_NEAR(glm::length(echo->transform().localPosition() - rest), 0, 1e-4);
    // Reads the renderer afresh at each call, so the same expression gives the opacity at the
    // start of the fade and again halfway through.
    const auto alpha = [&] { return echo->GetComponentInChildren<MeshRenderer>()->drawColor().a; };
    const float first = alpha();
    player.Seconds(WrongObject::kFadeSeconds / 2);
    EXPECT_LT(alpha(), first);
    // Together with the first half this comes to the full fade time plus 0.05 s, enough for the
    // frame that switches the echo off to have run.
    player.Seconds(WrongObject::kFadeSeconds / 2 + 0.05f);
    EXPECT_FALSE(echo->activeSelf());
}

TEST_F(FeedbackTest, APlacementDropsIntoItsCellWithGlintsAndItsSound) {
    player.SelectBasket(1);
    journal.Mark();
    // The finger goes down and stays down: the good must be placed by the press itself, and the
    // fall must play out while the touch is still held.
    player.Down(player.CellPoint(0, 0));
    ASSERT_EQ(grid().PlacedBasketObjects.size(), 1u);
    // The placed object and its look move apart here. The root takes its cell position at once, so
    // the grid's data is right from the first frame, while child 0 starts higher up and falls into
    // place.
    Transform& good = grid().PlacedBasketObjects[0]->transform();
    Transform& look = *good.GetChild(0);
    const Vector3 cell = grid().BlockLocalPosition(0, 0, 0, grid().PlacedBasketObjects[0]->ObjectData);
    EXPECT_NEAR(glm::length(good.localPosition() - cell), 0, 1e-4) << "the good is in its cell at once";
    // The resting height comes from the template good, because the placed copy's own look is
    // already raised when it can first be read.
    const float restY =
        player.Basket(1)->BasketObject->correspondingObject->transform().GetChild(0)->localPosition().y;
    EXPECT_GT(look.localPosition().y, restY + 0.01f) << "its look falls into it from above";
    EXPECT_EQ(Sounds("SpawnDespawn"), 1);
    SparkleBurst& sparkle = SparkleBurst::Of(grid().gameObject());
    EXPECT_EQ(sparkle.bursts(), 0) << "the glints wait for the landing";
    player.Seconds(ObjectGridDataContainer::kDropSeconds + 0.05f);
    player.Up(player.CellPoint(0, 0));
    EXPECT_NEAR(look.localPosition().y, restY, 1e-4) << "landed";
    EXPECT_EQ(sparkle.bursts(), 1);
    ASSERT_NE(sparkle.system(), nullptr);
    EXPECT_TRUE(sparkle.system()->isPlaying());
    EXPECT_EQ(sparkle.system()->look, ParticleLook::Sparkle);
    // Over the good: straight above its footing, in the grid's own frame.
    const Vector3 glints = grid().transform().InverseTransformPoint(sparkle.transform().position());
    // The level turns this box by 90 degrees, so world x and z would not line up with the cell's.
    // In the grid's frame both must match, and only the height may differ.
    EXPECT_NEAR(glints.x, cell.x, 1e-3);
    EXPECT_NEAR(glints.z, cell.z, 1e-3);
    EXPECT_GT(glints.y, cell.y);
}

TEST_F(FeedbackTest, TheSelectedBasketIsOutlinedAndEraseModeLowersItOutlinesTheGoodsAndMarksUndo) {
    BasketController* apples = player.Basket(1);
    ASSERT_TRUE(apples->Outline);
    EXPECT_FALSE(apples->Outline->gameObject().activeSelf());
    // Read before the first tap, while the basket is at rest. The later scale checks are all
    // relative to it, so they do not depend on the basket template's own scale.
    const Vector3 restScale = apples->transform().localScale();
    player.Tap(player.BasketPoint(1));
    EXPECT_TRUE(apples->Outline->gameObject().activeSelf());
    player.Tap(player.CellPoint(0, 0));
    player.Seconds(0.3f);
    EXPECT_GT(apples->transform().localScale().x, restScale.x * 1.1f);

    GameScreen* hud = UIManager::Instance->GameScreen.get();
    ASSERT_TRUE(hud->UndoEraseLook);
    GameObject& placed = grid().PlacedBasketObjects[0]->gameObject();
    // A good without an EraseHint counts as not hinted, so the check also works before erase mode
    // has been entered.
    const auto hinted = [&] {
        return placed.GetComponent<EraseHint>() && placed.GetComponent<EraseHint>()->on();
    };
    EXPECT_FALSE(hinted());
    hud->OnClickUndo();
    player.Seconds(gp().GameConfig.BasketScaleUpDownDura + 0.05f);
    EXPECT_TRUE(LevelManager::Instance->IsEraseMode);
    // Selection and raised scale are separate: erase mode lowers the basket and hides its outline
    // but leaves isOn set. That is how the second click can raise the same basket again with no
    // new tap.
    EXPECT_TRUE(apples->isOn) << "still the selected basket";
    EXPECT_NEAR(apples->transform().localScale().x, restScale.x, 1e-4) << "but no longer raised";
    EXPECT_FALSE(apples->Outline->gameObject().activeSelf());
    EXPECT_TRUE(hinted()) << "placed goods are outlined in red";
    // When shown, the mark is checked with activeInHierarchy, because a hidden parent would hide
    // it too. When it has to be off, its own switch is checked.
    EXPECT_TRUE(hud->UndoEraseLook->activeInHierarchy());
    EXPECT_EQ(hud->UndoFace->color(), hud->UndoEraseColor);

    hud->OnClickUndo();
    player.Seconds(gp().GameConfig.BasketScaleUpDownDura + 0.05f);
    EXPECT_NEAR(apples->transform().localScale().x, restScale.x * gp().GameConfig.BasketScaleUpScale, 1e-4);
    EXPECT_TRUE(apples->Outline->gameObject().activeSelf());
    EXPECT_FALSE(hinted());
    EXPECT_FALSE(hud->UndoEraseLook->activeSelf());
    EXPECT_EQ(hud->UndoFace->color(), hud->UndoFaceColor);
}

TEST_F(FeedbackTest, TheRowSlidesOutOverFramesWhenTheLevelIsWon) {
    BasketManager& row = *BasketManager::Instance;
    const Vector3 from = row.transform().position(), to = gp().GameConfig.FinishBasketManagerPos;
    gp().GameSuccess();
    std::vector<float> shares;  // share of the way gone, frame by frame
    for (int i = 0; i < 60; ++i) {
        player.Frames(1);
        // The share is the distance from the start divided by the whole way: 0 at the start, 1 at
        // the target. Both ends were read before the win, so the moving row cannot shift them.
        shares.push_back(glm::length(row.transform().position() - from) / glm::length(to - from));
    }
    // Most of its path is out of view: it must stay near its start, moving, for a while.
    const auto nearStart =
        std::count_if(shares.begin(), shares.end(), [](float s) { return s > 0.02f && s < 0.5f; });
    EXPECT_GE(nearStart, 8) << "in view and on its way for 8 frames or more, not gone at once";
    EXPECT_NEAR(shares.back(), 1, 1e-3);
}

// A raised basket at either end of the row stays whole on screen and above the HUD's bottom edge,
// on a small and on a tall phone.
struct RaisedCase {
    glm::ivec2 screen;
    int basket;
};

class RaisedBasketTest : public GameSceneTest, public ::testing::WithParamInterface<RaisedCase> {};

// Projects each part of the raised basket to the screen and compares the rectangle around all the
// points with the screen's sides and the HUD's lower edge. The screen size is set before Boot, so
// the scene is built for that phone.
TEST_P(RaisedBasketTest, StaysOnTheScreen) {
    engine.input().SetScreenSize(GetParam().screen);
    UseLevels(kMilkAndApples);
    Boot();
    Settle();
    player.Tap(player.BasketPoint(GetParam().basket));
    player.Seconds(0.5f);
    BasketController* b = player.Basket(GetParam().basket);
    ASSERT_TRUE(b->isOn);
    std::vector<MeshRenderer*> parts;
    b->gameObject().GetComponentsInChildren(parts);
    // The limits start inside out, so the first projected point sets both of them.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* r : parts) {
        const Bounds box = r->bounds();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the corner: i = 5 is binary 101 and gives +x, -y, +z.
            // All eight are needed, since under perspective any corner can be the outermost one.
            const Vector3 c =
                box.center + box.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec2 p = player.ScreenOf(c);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // Screen y grows downwards, so the rectangle's max is its bottom edge. One pixel of slack is
    // allowed below.
    const float bottom = UIManager::Instance->GameScreen->GetComponent<RectTransform>()->ScreenRect().max().y;
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, float(GetParam().screen.x));
    EXPECT_LE(hi.y, bottom + 1) << "under the HUD's bottom strip";
}

// Baskets 0 and 2 are the two ends of the three-basket row, the ones closest to the sides of the
// screen. Each is tried on both phones.
INSTANTIATE_TEST_SUITE_P(Phones, RaisedBasketTest,
                         ::testing::Values(RaisedCase{{720, 1280}, 0}, RaisedCase{{720, 1280}, 2},
                                           RaisedCase{{1080, 2400}, 0}, RaisedCase{{1080, 2400}, 2}));

}  // namespace
