// The box grid's placement rules: cell layout, pointing, candidates, the lowest layer, fit classes,
// priority with its ring and stacking bonus, the per-touch column lock, ghosts and erasing.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "gameplay/RewardedBoxRenderController.h"
#include "gameplay/WrongObject.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/motion/TweenManager.h"
#include "screens/GameScreen.h"
#include "screens/GuideScreen.h"
#include "screens/UIManager.h"

using namespace pw;
using pw::test::GridFixture;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

using BaseBoxGridTest = GridFixture;

TEST_F(BaseBoxGridTest, CellsAreCentredOnTheSideOffsetWithRowZeroAtThePlusZEdge) {
    BaseBoxGrid* g = MakeGrid(3, 2, 2, 0.5f, 0.4f, 0.2f);
    ASSERT_EQ(g->grids.size(), 12u);
    ExpectNear(g->Cell(0, 0, 0).localGridPosition, {-0.3f, 0, 0.25f});
    ExpectNear(g->Cell(2, 1, 1).localGridPosition, {0.7f, 0.4f, -0.25f});
    EXPECT_EQ(g->Cell(2, 1, 1).Coord, glm::ivec3(2, 1, 1));
    EXPECT_EQ(g->Cell(2, 1, 1).XY, glm::ivec2(2, 1));
    EXPECT_TRUE(g->Cell(1, 1, 0).Empty());

    // A layer enumerates x outer, y inner, and starts over each time.
    std::vector<glm::ivec3> layer;
    for (GridClass& c : g->GetCellsByZ(1)) layer.push_back(c.Coord);
    EXPECT_EQ(layer,
              (std::vector<glm::ivec3>{{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}, {2, 1, 1}}));
    EXPECT_EQ(std::ranges::distance(g->GetCellsByZ(1)), 6);
    EXPECT_EQ(std::ranges::distance(g->GetCellsByZ(2)), 0);
    EXPECT_EQ(std::ranges::distance(g->GetCellsByZ(-1)), 0);
}

TEST_F(BaseBoxGridTest, CreationHidesTheRewardedLookAndFindsTheOpener) {
    auto proto = GameObject::CreateDetached("Rewarded box");
    proto->AddComponent<BaseBoxGrid>()->sizeX = 2;
    GameObject* look = proto->CreateChild("Look");
    look->AddComponent<RewardedBoxRenderController>();
    proto->CreateChild("Lid")->AddComponent<BoxConroller>();
    GameObject* box = Instantiate(*proto);
    auto* g = box->GetComponent<BaseBoxGrid>();
    EXPECT_FALSE(box->transform().Find("Look")->gameObject().activeSelf());
    EXPECT_TRUE(box->activeSelf());
    ASSERT_TRUE(g->BoxConroller);
    EXPECT_EQ(&g->BoxConroller->gameObject(), &box->transform().Find("Lid")->gameObject());
    EXPECT_EQ(g->grids.size(), 2u) << "the cells are built at creation";
}

TEST_F(BaseBoxGridTest, PointingHasAMarginOnlyBeyondTheLastColumn) {
    // Columns of a 3 x 2 grid of pitch 1: x in (-1.5, 1.5), z in (-1, 1); BoxExtendX1 = 0.1.
    BaseBoxGrid* g = MakeGrid(3, 2, 1);
    struct Case {
        Vector3 pos;
        bool hit;
        int x, y;
    } cases[] = {
        {{0, 0, 0.5f}, true, 1, 0},      {{0, 7, -0.5f}, true, 1, 1},     // height ignored
        {{-1.4f, 0, 0.9f}, true, 0, 0},  {{1.55f, 0, 0.5f}, true, 2, 0},  // within the margin
        {{1.61f, 0, 0.5f}, false, 0, 0}, {{-1.55f, 0, 0.5f}, false, 0, 0}, {{0, 0, 1.05f}, false, 0, 0},
        {{0, 0, -1.05f}, false, 0, 0},   {{-0.5f, 0, 0.5f}, false, 0, 0},  // exactly on a border: the bounds
                                                                           // are strict on both sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.z);
        int x = -1, y = -1;
        EXPECT_EQ(g->GetGridCoord(c.pos, x, y), c.hit);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(BaseBoxGridTest, OneCellGoodFillsAColumnOncePerTouch) {
    BaseBoxGrid* g = MakeGrid(3, 3, 2);
    const BasketObject* apple = MakeGood(1, 1, 1);
    BasketController* basket = MakeBasket(apple);
    Select(basket);

    g->OnTouchDown();
    ObjectGridDataContainer* first = Drop(*g, 1, 1, apple);
    ASSERT_TRUE(first);
    EXPECT_EQ(g->AllStartCoords(), (std::vector<glm::ivec2>{{1, 1}}));
    EXPECT_EQ(At(*g, 1, 1, 0), first);
    EXPECT_EQ(first->BoxGrid.get(), g);
    EXPECT_EQ(first->BasketController.get(), basket);
    EXPECT_EQ(&first->transform().parent()->gameObject(), &g->gameObject());
    EXPECT_EQ(first->gameObject().name(), apple->correspondingObject.name());
    ExpectNear(first->transform().localPosition(), g->Cell(1, 1, 0).localGridPosition);

    // A drag over the same column within the touch adds nothing, and shows no ghost.
    EXPECT_FALSE(Drop(*g, 1, 1, apple));
    EXPECT_FALSE(g->m_hasWrongPos);

    g->OnTouchDown();
    ObjectGridDataContainer* second = Drop(*g, 1, 1, apple);
    ASSERT_TRUE(second);
    EXPECT_EQ(At(*g, 1, 1, 1), second);
    ExpectNear(second->transform().localPosition(), {0, 0.5f, 0});

    g->OnTouchDown();
    EXPECT_FALSE(Drop(*g, 1, 1, apple));
    EXPECT_FALSE(g->m_hasWrongPos) << "a full column is no wrong position";
}

TEST_F(BaseBoxGridTest, CandidatesStartInsideTheGridInCollectionOrder) {
    BaseBoxGrid* g = MakeGrid(3, 3, 1);
    const BasketObject* cheese = MakeGood(2, 2, 1);
    struct Case {
        int x, y;
        std::vector<glm::ivec2> candidates;
    } cases[] = {
        {0, 0, {{0, 0}}},
        {2, 2, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {1, 0, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        g->OnTouchDown();
        g->PlaceObject(c.x, c.y, cheese);
        EXPECT_EQ(g->AllStartCoords(), c.candidates);
        // Undo the placement so that every case starts on an empty grid.
        if (ObjectGridDataContainer* placed =
                g->PlacedBasketObjects.empty() ? nullptr : g->PlacedBasketObjects.back().get()) {
            for (GridClass& cell : g->grids)
                if (cell.ObjectGrid.get() == placed) cell.ObjectGrid.reset();
            g->PlacedBasketObjects.pop_back();
        }
    }
}

TEST_F(BaseBoxGridTest, EqualPrioritiesKeepTheEarlierCandidate) {
    const BasketObject* juice = MakeGood(2, 1, 1);
    // 3 x 3: both footprints over column (1, 1) touch one side wall: 3 and 3, (0, 1) first.
    BaseBoxGrid* narrow = MakeGrid(3, 3, 1);
    ASSERT_TRUE(Drop(*narrow, 1, 1, juice));
    ASSERT_EQ(narrow->StartCoords().size(), 2u);
    EXPECT_EQ(narrow->StartCoords()[0].x, 0);
    EXPECT_EQ(narrow->StartCoords()[0].priority, 3);
    EXPECT_EQ(narrow->StartCoords()[1].x, 1);
    EXPECT_EQ(narrow->StartCoords()[1].priority, 3);
    EXPECT_TRUE(At(*narrow, 0, 1, 0) && At(*narrow, 1, 1, 0));
    // 4 x 3: the same touch scores 3 for (0, 1) and 0 for (1, 1).
    BaseBoxGrid* wide = MakeGrid(4, 3, 1);
    EXPECT_EQ(wide->GetPlacePriority({0, 1}, 0, juice->correspondingObject->ObjectData), 3);
    EXPECT_EQ(wide->GetPlacePriority({1, 1}, 0, juice->correspondingObject->ObjectData), 0);
    // A neighbour counts like a wall: (1, 1) scores once a good stands in column (3, 1).
    Put(*wide, 3, 1, 0, MakeGood(1, 1, 1));
    EXPECT_EQ(wide->GetPlacePriority({1, 1}, 0, juice->correspondingObject->ObjectData), 1);
}

TEST_F(BaseBoxGridTest, FitClassesTellWhereAGhostBelongs) {
    // Row 0 of a 4 x 2 x 2 grid: column 0 full (1 x 1 x 2), column 2 floor only.
    BaseBoxGrid* g = MakeGrid(4, 2, 2);
    Put(*g, 0, 0, 0, MakeGood(1, 1, 2));
    Put(*g, 2, 0, 0, MakeGood(1, 1, 1));
    const ObjectData flat{2, 1, 1, 0};
    const ObjectData tall{1, 1, 2, 0};
    struct Case {
        const char* what;
        glm::ivec2 origin;
        int z;
        ObjectData od;
        bool fits, allInclude, outBorder;
    } cases[] = {
        {"all free", {0, 1}, 0, flat, true, false, false},
        {"all occupied: lies higher", {0, 0}, 0, tall, false, true, false},
        {"occupied then free: partly blocked", {0, 0}, 0, flat, false, false, false},
        {"free then occupied: partly blocked", {1, 0}, 0, flat, false, false, false},
        {"leaves the grid sideways", {3, 0}, 0, flat, false, false, true},
        {"leaves the grid upwards", {1, 1}, 1, tall, false, false, true},
        {"free on top of the floor", {2, 0}, 1, {1, 1, 1, 0}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool allInclude = false, outBorder = false;
        EXPECT_EQ(g->CheckCanPlace(c.origin, c.z, c.od, allInclude, outBorder), c.fits);
        EXPECT_EQ(allInclude, c.allInclude);
        EXPECT_EQ(outBorder, c.outBorder);
    }

    // A column changed in this touch refuses: with allInclude when nothing free was scanned before it.
    g->OnTouchDown();
    Drop(*g, 3, 1, MakeGood(1, 1, 1));  // locks column (3, 1)
    bool allInclude = false, outBorder = true;
    EXPECT_FALSE(g->CheckCanPlace({3, 1}, 0, flat, allInclude, outBorder));
    EXPECT_TRUE(allInclude);
    EXPECT_FALSE(outBorder);
    EXPECT_FALSE(g->CheckCanPlace({2, 1}, 0, flat, allInclude, outBorder));
    EXPECT_FALSE(allInclude) << "column (2, 1) was free before the locked one";
}

TEST_F(BaseBoxGridTest, AGoodBridgesAGapOnTheLowestLayerThatFits) {
    BaseBoxGrid* g = MakeGrid(3, 1, 2);
    Put(*g, 0, 0, 0, MakeGood(1, 1, 1));
    const BasketObject* juice = MakeGood(2, 1, 1);
    ObjectGridDataContainer* placed = Drop(*g, 0, 0, juice);
    ASSERT_TRUE(placed);
    EXPECT_EQ(At(*g, 0, 0, 1), placed);
    EXPECT_EQ(At(*g, 1, 0, 1), placed);
    EXPECT_EQ(At(*g, 1, 0, 0), nullptr) << "the gap under the bridge stays empty";
    // The refused floor was recorded, but a successful attempt shows nothing.
    EXPECT_TRUE(g->m_hasWrongPos);
    EXPECT_EQ(g->m_wrongPos, glm::ivec3(0, 0, 0));
}

TEST_F(BaseBoxGridTest, StackingOnOneGoodOfTheSameBasketScoresHighest) {
    // 3 x 1 x 2: a 2 x 1 good A from basket P over columns 0-1, a 1 x 1 good in column 2.
    BaseBoxGrid* g = MakeGrid(3, 1, 2);
    const BasketObject* juice = MakeGood(2, 1, 1);
    BasketController* p = MakeBasket(juice);
    BasketController* q = MakeBasket(juice);
    Put(*g, 0, 0, 0, juice, p);
    Put(*g, 2, 0, 0, MakeGood(1, 1, 1), q);
    const ObjectData& od = juice->correspondingObject->ObjectData;

    Select(p);
    EXPECT_EQ(g->GetPlacePriority({0, 0}, 1, od), 29);
    EXPECT_EQ(g->GetPlacePriority({1, 0}, 1, od), 9) << "resting on two different goods earns no bonus";
    Select(q);
    EXPECT_EQ(g->GetPlacePriority({0, 0}, 1, od), 19);

    // On the floor, and for one-column goods, there is no bonus.
    EXPECT_EQ(g->GetPlacePriority({0, 0}, 1, {1, 1, 1, 0}), 7);

    ObjectGridDataContainer* placed = Drop(*g, 1, 0, juice, p);
    ASSERT_TRUE(placed);
    EXPECT_EQ(At(*g, 0, 0, 1), placed);
    EXPECT_EQ(At(*g, 1, 0, 1), placed);
}

TEST_F(BaseBoxGridTest, GhostPositionsAndTheIntervalAfterAPlacement) {
    BaseBoxGrid* g = MakeGrid(3, 1, 2);
    const BasketObject* pillar = MakeGood(1, 1, 2);
    Put(*g, 0, 0, 0, pillar);
    Put(*g, 2, 0, 0, pillar);
    const BasketObject* juice = MakeGood(2, 1, 1);
    BasketController* basket = MakeBasket(juice);
    Select(basket);

    // Both footprints over column 1 are partly blocked on both layers: the last one recorded wins.
    EXPECT_FALSE(Drop(*g, 1, 0, juice));
    EXPECT_TRUE(g->m_hasWrongPos);
    EXPECT_EQ(g->m_wrongPos, glm::ivec3(1, 0, 1));

    // Goods that do not fit the height: one layer too tall shows nothing, two show at the column.
    g->m_hasWrongPos = false;
    EXPECT_FALSE(Drop(*g, 1, 0, MakeGood(1, 1, 3)));
    EXPECT_FALSE(g->m_hasWrongPos);
    EXPECT_FALSE(Drop(*g, 1, 0, MakeGood(1, 1, 4)));
    EXPECT_TRUE(g->m_hasWrongPos);
    EXPECT_EQ(g->m_wrongPos, glm::ivec3(1, 0, 0));

    // The ghost waits WrongObjectInterval (0.4 s) after the latest placement.
    row->Load(LevelData{});
    const auto ghostOf = [&](const BasketObject* good) {
        auto it = row->m_wrongObjs.find(good->correspondingObject.object());
        return it == row->m_wrongObjs.end() ? nullptr : it->second.get();
    };
    WrongObject* ghost = ghostOf(juice);
    ASSERT_TRUE(ghost);
    ASSERT_FALSE(ghost->gameObject().activeSelf());
    engine.time().time = 10.0f;
    g->m_lastSpawnObjTime = 9.7f;
    g->SpawnWrongObject(1, 0, 1, juice->correspondingObject->ObjectData, juice->correspondingObject);
    EXPECT_FALSE(ghost->gameObject().activeSelf());
    g->m_lastSpawnObjTime = 9.5f;
    g->SpawnWrongObject(1, 0, 1, juice->correspondingObject->ObjectData, juice->correspondingObject);
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_EQ(ghost->transform().parent(), &g->transform());
    ExpectNear(ghost->transform().localPosition(), {0.5f, 0.5f, 0});
    EXPECT_EQ(ghost->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(g->m_lastSpawnObjTime, 9.5f) << "a ghost does not restart the clock";

    // A good whose template has no ghost shows nothing.
    const BasketObject* stranger = MakeGood(2, 1, 1);
    g->SpawnWrongObject(1, 0, 1, stranger->correspondingObject->ObjectData, stranger->correspondingObject);
    EXPECT_EQ(ghostOf(stranger), nullptr);
}

TEST_F(BaseBoxGridTest, ADragFillsDifferentColumnsButNeverStacksWithinOneTouch) {
    BaseBoxGrid* g = MakeGrid(3, 1, 2);
    const BasketObject* apple = MakeGood(1, 1, 1);
    Select(MakeBasket(apple));
    g->OnTouchDown();
    int placed = 0;
    for (int x : {0, 1, 1, 2, 2, 1, 0}) placed += Drop(*g, x, 0, apple) ? 1 : 0;
    EXPECT_EQ(placed, 3);
    for (int x = 0; x < 3; ++x) {
        EXPECT_TRUE(At(*g, x, 0, 0));
        EXPECT_FALSE(At(*g, x, 0, 1));
        EXPECT_TRUE(g->IsUsed(x, 0));
    }
    g->OnTouchDown();
    EXPECT_FALSE(g->IsUsed(1, 0));
    EXPECT_TRUE(Drop(*g, 1, 0, apple));
    EXPECT_TRUE(At(*g, 1, 0, 1));
}

TEST_F(BaseBoxGridTest, ErasingTakesTheTopOfAStackBackToItsBasket) {
    BaseBoxGrid* g = MakeGrid(3, 1, 2);
    const BasketObject* juice = MakeGood(2, 1, 1);
    const BasketObject* apple = MakeGood(1, 1, 1);
    BasketController* p = MakeBasket(juice, 2);
    BasketController* q = MakeBasket(apple, 1);
    levels->TotalCount = 3;
    ObjectGridDataContainer* lower = Put(*g, 0, 0, 0, juice, p);
    ObjectGridDataContainer* upper = Put(*g, 1, 0, 1, apple, q);
    levels->CompletedCount = 2;
    Ref<ObjectGridDataContainer> lowerRef(lower), upperRef(upper);
    p->OnPlaceObject();
    q->OnPlaceObject();
    ASSERT_EQ(q->GetActiveObjectCount(), 0);

    engine.Frames(12);  // past the light shake's gate
    journal.Mark();
    g->OnTouchDown();
    EXPECT_TRUE(g->EraseObject(lower)) << "touching the lower good erases the one on it";
    EXPECT_EQ(At(*g, 1, 0, 1), nullptr);
    EXPECT_EQ(At(*g, 0, 0, 0), lower);
    EXPECT_EQ(q->GetActiveObjectCount(), 1) << "the erased good went back to its basket";
    EXPECT_EQ(levels->CompletedCount, 1);
    EXPECT_TRUE(journal.Sound("SpawnDespawn 0.75") > 0);
    EXPECT_TRUE(journal.Effect(test::kLightShake) > 0);
    // Within the same touch the lower good shares a changed column: refused.
    EXPECT_FALSE(g->EraseObject(lower));
    engine.FlushDestroyed();
    EXPECT_FALSE(upperRef);

    g->OnTouchDown();
    EXPECT_TRUE(g->EraseObject(lower));
    EXPECT_EQ(At(*g, 0, 0, 0), nullptr);
    EXPECT_EQ(At(*g, 1, 0, 0), nullptr);
    EXPECT_EQ(levels->CompletedCount, 0);
    // A placement into a freed column is refused for the rest of the touch.
    EXPECT_FALSE(Drop(*g, 0, 0, apple, q));
}

TEST_F(BaseBoxGridTest, AGoodAlreadyErasedIsNotErasedAgainBeforeItIsGone) {
    // Down and drag events of one frame can hit the erased good again: it is destroyed only at the
    // end of the frame, but holds no cell any more.
    BaseBoxGrid* g = MakeGrid(2, 1, 1);
    const BasketObject* apple = MakeGood(1, 1, 1);
    BasketController* basket = MakeBasket(apple, 3);
    levels->TotalCount = 3;
    ObjectGridDataContainer* a = Put(*g, 0, 0, 0, apple, basket);
    Put(*g, 1, 0, 0, apple, basket);
    basket->OnPlaceObject();
    basket->OnPlaceObject();
    levels->CompletedCount = 2;

    g->OnTouchDown();
    ASSERT_TRUE(g->EraseObject(a));
    ASSERT_EQ(basket->GetActiveObjectCount(), 2);
    journal.Mark();
    for (bool newTouch : {false, true}) {
        SCOPED_TRACE(newTouch ? "a new touch" : "the same touch");
        if (newTouch) g->OnTouchDown();
        EXPECT_FALSE(g->EraseObject(a));
        EXPECT_EQ(basket->GetActiveObjectCount(), 2);
        EXPECT_EQ(levels->CompletedCount, 1);
    }
    EXPECT_TRUE(journal.Sounds().empty()) << "no feedback for a refusal";
    EXPECT_TRUE(journal.Effects().empty()) << "no feedback for a refusal";
    EXPECT_TRUE(At(*g, 1, 0, 0)) << "the neighbour stays";
}

TEST_F(BaseBoxGridTest, EraseAndDropNeedTheOpenReadyBoxAndTheirOwnGrid) {
    BaseBoxGrid* a = MakeGrid(2, 1, 1);
    BaseBoxGrid* b = MakeGrid(2, 1, 1);
    ObjectGridDataContainer* inA = Put(*a, 0, 0, 0, MakeGood(1, 1, 1));
    Open(*b);
    EXPECT_FALSE(b->EraseObject(inA)) << "a good of another grid";
    EXPECT_FALSE(b->EraseObject(nullptr));
    Open(*a);
    a->BoxConroller->IsReady = false;
    EXPECT_FALSE(a->EraseObject(inA)) << "the box is still opening";
    EXPECT_FALSE(a->PlaceObject(true));
    a->BoxConroller->IsReady = true;
    levels->ActiveBox.reset();
    EXPECT_FALSE(a->EraseObject(inA)) << "no box is open";
    EXPECT_EQ(At(*a, 0, 0, 0), inA);
}

TEST_F(BaseBoxGridTest, ThePopOfANewGoodScalesByTheConfiguredFactorAndBack) {
    game->GameConfig.ObjectSpawnScale = {2, 1, 1};
    BaseBoxGrid* g = MakeGrid(2, 1, 1);
    ObjectGridDataContainer* placed = Put(*g, 0, 0, 0, MakeGood(1, 1, 1));
    Transform& t = placed->transform();
    engine.Frames(10);  // 1/6 s: just past the growth
    EXPECT_NEAR(t.localScale().x, 2.0f, 0.12f);
    EXPECT_EQ(t.localScale().y, 1.0f);
    engine.Frames(10);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);

    game->GameConfig.ObjectSpawnScale = {1, 1, 1};
    ObjectGridDataContainer* still = Put(*g, 1, 0, 0, MakeGood(1, 1, 1));
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        EXPECT_EQ(still->transform().localScale(), Vector3(1, 1, 1));
    }
}

// The pointer over the world point of cell (x, y) of `grid`'s floor, through a camera above it.
class DropAttemptTest : public GridFixture {
protected:
    DropAttemptTest() {
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0.3f, 8, -0.2f});
        cam->transform().SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<Camera>();
        levels->TotalCount = 100;
    }
    void PointAt(BaseBoxGrid& grid, const Vector3& local) {
        const Vector3 s = camera->WorldToScreenPoint(grid.transform().TransformPoint(local));
        engine.input().Push({PointerEvent::Drag, 0, {s.x, s.y}});
        engine.input().Dispatch();
    }
    Camera* camera = nullptr;
};

#ifdef NDEBUG
// Caller bugs of the grid and its descriptors: a release build logs them and goes on safely (a
// debug build stops at the assert).
TEST_F(BaseBoxGridTest, CallerBugsAnswerSafeDefaultsInRelease) {
    BaseBoxGrid* g = MakeGrid(2, 2, 1);
    LogCapture capture;
    for (const glm::ivec3& at : {glm::ivec3{2, 0, 0}, glm::ivec3{0, -1, 0}, glm::ivec3{0, 0, 1}}) {
        GridClass& outside = g->Cell(at.x, at.y, at.z);
        EXPECT_TRUE(outside.Empty());
        EXPECT_FALSE(&outside >= g->grids.data() && &outside < g->grids.data() + g->grids.size());
    }
    EXPECT_TRUE(capture.Contains("caller bug: BaseBoxGrid::Cell"));

    g->sizeX = -3;  // with -4 a huge product, were it allocated
    g->sizeY = -4;
    g->SetGrid();
    EXPECT_TRUE(g->grids.empty());
    EXPECT_EQ(std::ranges::distance(g->GetCellsByZ(0)), 0);
    EXPECT_TRUE(capture.Contains("caller bug: BaseBoxGrid::SetGrid"));

    EXPECT_EQ(MakeGrid(0, 2, -1)->grids.size(), 2u);  // sizes below 1 taken as 1
    EXPECT_TRUE(capture.Contains("caller bug: TemplateFactory::Box"));
    const BasketObject* good = MakeGood(0, 1, 2);
    EXPECT_EQ(good->correspondingObject->ObjectData.XSize, 1);
    EXPECT_EQ(good->correspondingObject->ObjectData.ZSize, 2);
    EXPECT_TRUE(capture.Contains("caller bug: TemplateFactory::Good"));
}
#endif

TEST_F(DropAttemptTest, ThePointerPicksAColumnOfTheTurnedBoxsFloor) {
    BaseBoxGrid* g = MakeGrid(3, 3, 2);
    g->transform().SetPosition({1, 0.5f, 2});
    g->transform().SetEulerAngles({0, 90, 0});
    g->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    const BasketObject* apple = MakeGood(1, 1, 1);
    BasketController* basket = MakeBasket(apple, 2);
    Select(basket);

    g->OnTouchDown();
    PointAt(*g, g->Cell(2, 0, 0).localGridPosition + Vector3(0.2f, 0, -0.3f));
    ASSERT_TRUE(g->PlaceObject(true));
    EXPECT_TRUE(At(*g, 2, 0, 0));
    EXPECT_EQ(basket->GetActiveObjectCount(), 1) << "the basket hides the good that left it";
    EXPECT_EQ(levels->CompletedCount, 1);

    // Within the last column's margin, still the last column (a new touch: the column is locked).
    g->OnTouchDown();
    PointAt(*g, g->Cell(2, 1, 0).localGridPosition + Vector3(0.55f, 0, 0));
    EXPECT_TRUE(g->PlaceObject(false));
    EXPECT_TRUE(At(*g, 2, 1, 0));
    // Outside the grid nothing happens.
    PointAt(*g, {-2, 0, 0});
    EXPECT_FALSE(g->PlaceObject(false));

    // The basket is empty now: a touch down shakes it, a drag does not.
    const size_t tweens = engine.tweens().ActiveCount();
    PointAt(*g, g->Cell(0, 0, 0).localGridPosition);
    EXPECT_FALSE(g->PlaceObject(false));
    EXPECT_EQ(engine.tweens().ActiveCount(), tweens);
    EXPECT_FALSE(g->PlaceObject(true));
    EXPECT_GT(engine.tweens().ActiveCount(), tweens);
    EXPECT_FALSE(At(*g, 0, 0, 0));

    // Without a selected basket the grid does nothing.
    Select(nullptr);
    EXPECT_FALSE(g->PlaceObject(true));
}

TEST_F(DropAttemptTest, PlacingAndErasingTellSoundHapticsLevelAndHudInOrder) {
    auto* ui = GameObject::Create("UI")->AddComponent<UIManager>();
    auto* hud = ui->gameObject().CreateChild("HUD")->AddComponent<GameScreen>();
    hud->Guide = hud->gameObject().CreateChild("Guide")->AddComponent<GuideScreen>();
    ui->GameScreen = hud;
    levels->TotalCount = 4;
    BaseBoxGrid* g = MakeGrid(2, 1, 1);
    const BasketObject* apple = MakeGood(1, 1, 1);
    BasketController* basket = MakeBasket(apple, 4);
    Select(basket);

    journal.Mark();
    g->OnTouchDown();
    PointAt(*g, g->Cell(1, 0, 0).localGridPosition);
    ASSERT_TRUE(g->PlaceObject(true));
    EXPECT_EQ(basket->GetActiveObjectCount(), 3);
    EXPECT_EQ(journal.Effects(), std::vector<std::string>{test::kLightShake});
    EXPECT_EQ(journal.Sounds(), std::vector<std::string>{"SpawnDespawn 0.75"});

    engine.Frames(12);  // past the light shake's gate
    journal.Mark();
    g->OnTouchDown();
    ASSERT_TRUE(g->EraseObject(At(*g, 1, 0, 0)));
    EXPECT_EQ(basket->GetActiveObjectCount(), 4);
    EXPECT_EQ(journal.Effects(), std::vector<std::string>{test::kLightShake});
    EXPECT_EQ(journal.Sounds(), std::vector<std::string>{"SpawnDespawn 0.75"});
}

TEST_F(DropAttemptTest, TheRayComesFromWhicheverCameraIsTheMainOne) {
    BaseBoxGrid* g = MakeGrid(3, 3, 1);
    const BasketObject* apple = MakeGood(1, 1, 1);
    Select(MakeBasket(apple, 5));
    const auto dropAt = [&](int x, int y) {
        g->OnTouchDown();
        PointAt(*g, g->Cell(x, y, 0).localGridPosition);
        return g->PlaceObject(true);
    };
    Camera* first = camera;
    ASSERT_TRUE(dropAt(0, 0));

    // The first camera is switched off and another one looks from elsewhere.
    first->gameObject().SetActive(false);
    GameObject* go = GameObject::Create("Camera 2");
    go->SetTag("MainCamera");
    go->transform().SetPosition({-1.5f, 6, 1.5f});
    go->transform().SetEulerAngles({80, 20, 0});
    camera = go->AddComponent<Camera>();
    ASSERT_TRUE(dropAt(2, 2));
    EXPECT_TRUE(At(*g, 2, 2, 0));

    // That one is destroyed and the first comes back.
    Destroy(go);
    engine.FlushDestroyed();
    first->gameObject().SetActive(true);
    camera = first;
    ASSERT_TRUE(dropAt(2, 0));
    EXPECT_TRUE(At(*g, 2, 0, 0));
    // No longer tagged as the main camera: the pointer uses it only while no tagged one exists.
    first->gameObject().SetTag("Untagged");
    GameObject* tagged = GameObject::Create("Camera 3");
    tagged->SetTag("MainCamera");
    tagged->transform().SetPosition({1.5f, 6, -1.5f});
    tagged->transform().SetEulerAngles({80, -30, 0});
    camera = tagged->AddComponent<Camera>();
    ASSERT_TRUE(dropAt(0, 2));
    EXPECT_TRUE(At(*g, 0, 2, 0));
}

TEST_F(DropAttemptTest, AFailedAttemptShowsTheGhostOfTheSelectedGood) {
    BaseBoxGrid* g = MakeGrid(3, 1, 1);
    Put(*g, 0, 0, 0, MakeGood(1, 1, 1));
    const BasketObject* juice = MakeGood(2, 1, 1);
    Select(MakeBasket(juice, 2));
    row->Load(LevelData{});
    WrongObject* ghost = row->m_wrongObjs.at(juice->correspondingObject.object()).get();
    ASSERT_TRUE(ghost);

    engine.time().time = 5;  // long after the floor's placement
    g->OnTouchDown();
    PointAt(*g, g->Cell(0, 0, 0).localGridPosition);
    EXPECT_FALSE(g->PlaceObject(true));
    EXPECT_TRUE(ghost->gameObject().activeSelf());
    EXPECT_EQ(ghost->transform().parent(), &g->transform());
    ExpectNear(ghost->transform().localPosition(), {-0.5f, 0, 0});
}

}  // namespace
