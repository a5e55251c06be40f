#pragma once
// A small game world for box-grid and level tests: the game controller (for the tuning record),
// the level manager, the basket row, the sound player, and helpers that make boxes, goods and
// baskets from the real templates. Frames can be run: the level manager is kept from starting a
// level of its own.
#include <gtest/gtest.h>

#include <string>

#include "app/TemplateFactory.h"
#include "device/AudioManager.h"
#include "device/VibratorAndroid.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "support/Journal.h"

namespace pw::test {

class GridFixture : public ::testing::Test {
protected:
    GridFixture() {
        game = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
        game->GameConfig.StarsProgress = {0.5f, 0.8f, 1.0f};
        levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        levels->SetEnabled(false);  // its start would build a level through the controller
        row = GameObject::Create("Baskets")->AddComponent<BasketManager>();
        GameObject::Create("Audio")->AddComponent<AudioManager>();
        GameObject::Create("VibratorAndroid")->AddComponent<VibratorAndroid>();  // the light shake
    }

    /// A box with a sizeX x sizeY x sizeZ grid of pitch `gridSize`, open and ready.
    BaseBoxGrid* MakeGrid(int sizeX, int sizeY, int sizeZ, float gridSize = 1, float cellHeight = 0.5f,
                          float sideOffset = 0) {
        BoxDef d;
        d.sizeX = sizeX;
        d.sizeY = sizeY;
        d.sizeZ = sizeZ;
        d.gridSize = gridSize;
        d.gridCellHeight = cellHeight;
        d.sideOffset = sideOffset;
        const std::string name = "Box " + std::to_string(++m_made);
        GameObject* proto = engine.templates().Register(name, TemplateFactory::Box(name, d));
        GameObject* box = Instantiate(*proto);
        auto* grid = box->GetComponent<BaseBoxGrid>();
        Open(*grid);
        return grid;
    }

    /// Makes `grid`'s box the open one and finishes its opening.
    void Open(BaseBoxGrid& grid) {
        levels->ActiveBox = grid.BoxConroller;
        grid.BoxConroller->IsBoxActive = true;
        grid.BoxConroller->IsReady = true;
    }

    /// A good of x by y by z cells (the basket template; its placed template is registered too).
    const BasketObject* MakeGood(int x, int y, int z) {
        GoodDef d;
        d.block = {x, y, z, 0};
        d.shape.size = {0.3f * x, 0.4f * z, 0.3f * y};
        const std::string name = "Good " + std::to_string(++m_made);
        auto [placed, waiting] = TemplateFactory::Good(name, d);
        engine.templates().Register(name + "/Placed", std::move(placed));
        return engine.templates().Register(name, std::move(waiting))->GetComponent<BasketObject>();
    }

    /// A basket in the row holding `count` goods of `good`; not selected.
    BasketController* MakeBasket(const BasketObject* good, int count = 5) {
        GameObject* go = row->gameObject().CreateChild("Basket " + std::to_string(++m_made));
        auto* b = go->AddComponent<BasketController>();
        b->BasketObject = good;
        b->InLevelCount = count;
        b->SpawnOn(BasketData{}, nullptr);
        levels->BasketControllers.push_back(b);
        return b;
    }

    void Select(BasketController* b) { row->selectedBasket = b; }

    /// Places `good` into `grid` as the player's drop around column (x, y) would, from `from`
    /// (the selected basket). Returns the good placed, or null.
    ObjectGridDataContainer* Drop(BaseBoxGrid& grid, int x, int y, const BasketObject* good,
                                  BasketController* from = nullptr) {
        if (from) Select(from);
        const size_t before = grid.PlacedBasketObjects.size();
        if (!grid.PlaceObject(x, y, good)) return nullptr;
        EXPECT_EQ(grid.PlacedBasketObjects.size(), before + 1);
        return grid.PlacedBasketObjects.back().get();
    }

    /// Places `good` with origin (x, y, z), bypassing the search and leaving the touch lock free
    /// (a floor prepared before the touch under test).
    ObjectGridDataContainer* Put(BaseBoxGrid& grid, int x, int y, int z, const BasketObject* good,
                                 BasketController* from = nullptr) {
        Select(from);
        ObjectGridDataContainer* g = grid.SpawnObject(x, y, z, good->correspondingObject->ObjectData, good);
        grid.OnTouchDown();
        return g;
    }

    /// The good in cell (x, y, z), or null.
    static ObjectGridDataContainer* At(BaseBoxGrid& grid, int x, int y, int z) {
        return grid.Cell(x, y, z).ObjectGrid.get();
    }

    Engine engine;
    test::Journal journal;  ///< what the services did
    LogCapture log{true};
    GamePlay* game = nullptr;
    LevelManager* levels = nullptr;
    BasketManager* row = nullptr;

private:
    int m_made = 0;
};

}  // namespace pw::test
