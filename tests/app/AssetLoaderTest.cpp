// Asset loading: the shipped files load; every broken file is refused with a message naming the
// file, the entry and the field, and changes nothing.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include <string>

#include "app/AssetLoader.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/Level.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "gameplay/SkinLook.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// The smallest set of templates the tests below need, with values their expected messages lean on.
// T/Box holds 3 x 3 x 2 = 18 cells, so 19 apples of one cell each are one too many. T/Long is 4
// cells long, more than the longest side of T/Box, so it fits in no box of such a level. T/Apple,
// T/Basket and T/Fridge give no fields and so rest on the loader's defaults.
const char* kTemplates = R"({
  "goods": { "T/Apple": {}, "T/Long": { "XSize": 4 } },
  "boxes": { "T/Box": { "sizeX": 3, "sizeY": 3, "sizeZ": 2, "gridSize": 0.33, "position": [0, 1, -3] } },
  "baskets": { "T/Basket": {} },
  "pieces": { "T/Fridge": {} }
})";

// A level list of one level whose first box entry is `box` and first basket entry `basket`.
std::string OneLevel(
    const std::string& box = R"({ "Prefab": "T/Box" })",
    const std::string& basket = R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 2 })") {
    // The defaults supply LevelPrefab and BasketPrefab, so an entry passed in need not name them
    // and a case can hold nothing but the fault it is about. Both arguments are pasted in as raw
    // JSON text without a check; each must be a whole object, braces included, or the parse error
    // would hide the message a case expects.
    return R"({ "defaults": { "LevelPrefab": "T/Fridge", "BasketPrefab": "T/Basket" },
               "levels": [ { "BoxDatas": [ )" +
           box + R"( ], "BasketObjects": [ )" + basket + " ] } ] }";
}

// The framework builds a new fixture for each TEST_F, so every test starts from a registry holding
// the kTemplates entries and nothing an earlier test added. Tests may therefore register names
// such as L/Cheese without cleaning up.
class AssetLoaderTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the registry exists and the log is already being
    // captured when the templates are parsed. EXPECT is used because the ASSERT macros return from
    // the function, which a constructor does not allow.
    AssetLoaderTest() {
        // The text comes from memory; "templates.json" is just the name that the messages put in
        // front of a fault.
        auto r = AssetLoader::ParseTemplates(kTemplates, "templates.json", engine.templates());
        EXPECT_TRUE(r) << r.error;
    }
    // Owns the template registry the tests look into. Pointers from Find are compared and followed
    // while this engine lives, so none of them may be kept beyond the test.
    Engine engine;
    // Declared after the engine, so it is destroyed first. It collects what the loader logs, which
    // lets the tests check that a refusal reaches the log as well as the caller.
    LogCapture log{true};
};

// Nothing here comes from kTemplates: the loader is built without a folder and reads the shipped
// files. The fixture's engine is not handed over either, yet the themes are looked up in its
// registry afterwards, so an Engine has to exist before LoadGame is called.
TEST_F(AssetLoaderTest, TheShippedAssetsLoad) {
    auto r = AssetLoader().LoadGame();
    ASSERT_TRUE(r) << r.error;
    // A reference into the result, not a copy: r has to stay alive for as long as a is used. The
    // ASSERT above guards the dereference, as a refused load has no value to follow.
    const GameAssets& a = *r.value;
    EXPECT_FALSE(a.config.StarsProgress.empty());
    ASSERT_TRUE(a.config.WrongObjectMat);
    EXPECT_TRUE(a.config.WrongObjectMat->transparent);
    ASSERT_TRUE(a.levels);
    ASSERT_GE(a.levels->Levels.size(), 1u);
    ASSERT_TRUE(a.levelTable);
    EXPECT_FALSE(a.levelTable->LevelDatas.empty());
    // Themes are found by name, numbered from 1, unlike the skins below, whose ids start at 0. The
    // trailing number in the message tells which one is absent.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(engine.templates().Has("Theme/" + std::to_string(i))) << i;
    // Sixteen fridge skins, 0 to 15 as the shop's cells expect, each a look of its own.
    std::set<std::tuple<float, float, float>> doors;
    // Each id must be found and must carry that same id, so a skin filed under the wrong number
    // fails here. The door colours are gathered in a set, which drops repeats.
    for (int id = 0; id < 16; ++id) {
        // The ASSERT that follows ends the test at the first id without a skin, because the checks
        // after it read through this pointer.
        const SkinLook* look = SkinLook::Find(id);
        ASSERT_NE(look, nullptr) << "skin " << id;
        EXPECT_EQ(look->Id, id);
        EXPECT_FALSE(look->Name.empty()) << id;
        doors.insert({look->Door.r, look->Door.g, look->Door.b});
    }
    // Two skins with the same door colour would leave 15 entries or fewer. The body and handle
    // colours are not compared, so a skin that differs from another in those alone still fails.
    EXPECT_EQ(doors.size(), 16u);

    // Level 1: one box and two baskets.
    auto level = std::dynamic_pointer_cast<const LevelData>(a.levels->Levels[0]);
    // The list holds its levels by a more general type, and the cast gives null for a level of
    // another kind. The test stops here in that case, before the fields are read.
    ASSERT_TRUE(level);
    ASSERT_EQ(level->BoxDatas.size(), 1u);
    EXPECT_EQ(level->BasketObjects.size(), 2u);
    // The search covers the children of the level template too, so the controller does not have to
    // sit on the root.
    EXPECT_TRUE(level->LevelPrefab->GetComponentInChildren<FridgeConroller>(true));
    const auto* grid = level->BoxDatas[0].Prefab->GetComponent<BaseBoxGrid>();
    ASSERT_TRUE(grid);
    // The product is checked rather than the three sides, so the shipped box may change its shape
    // as long as it keeps 18 cells.
    EXPECT_EQ(grid->sizeX * grid->sizeY * grid->sizeZ, 18);
}

// Follows the fields of kTemplates into the components built from them, and checks the links
// between those components, which have no field of their own in the JSON.
TEST_F(AssetLoaderTest, TemplatesCarryTheGamesComponents) {
    const GameObject* box = engine.templates().Find("T/Box");
    ASSERT_TRUE(box);
    const auto* grid = box->GetComponent<BaseBoxGrid>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->sizeX, 3);
    EXPECT_FLOAT_EQ(grid->gridSize, 0.33f);
    // kTemplates gives no cell height for T/Box, so 0.5 is the default. Changing that default in
    // the loader breaks this line although no asset changed.
    EXPECT_FLOAT_EQ(grid->gridCellHeight, 0.5f);
    const auto* opener = box->GetComponent<BoxConroller>();
    ASSERT_TRUE(opener);
    // The opener must point at the transform of the very template it belongs to. The addresses are
    // compared, so a transform with equal values elsewhere would not do.
    EXPECT_EQ(opener->parentTransform.get(), &box->transform());
    // Small whole numbers are exact in a float, so plain equality is enough here, whereas 0.33
    // above is compared with a tolerance.
    EXPECT_EQ(opener->position, Vector3(0, 1, -3));

    // A good is two templates: the one in the basket points at the one placed in a box.
    const GameObject* apple = engine.templates().Find("T/Apple");
    ASSERT_TRUE(apple);
    const auto* good = apple->GetComponent<BasketObject>();
    ASSERT_TRUE(good && good->rigidbody);
    ASSERT_TRUE(good->correspondingObject);
    // kTemplates names T/Apple alone; the loader registers T/Apple/Placed beside it and links the
    // two. That is why names ending in "/Placed" are refused when a file tries to define them, as
    // one of the broken cases below shows.
    EXPECT_EQ(good->correspondingObject.object(), engine.templates().Find("T/Apple/Placed"));
    // XSize is written on the good but read from the placed twin, since that is the object
    // carrying the grid data. A length lost on the way to the twin would show here.
    EXPECT_EQ(
        engine.templates().Find("T/Long/Placed")->GetComponent<ObjectGridDataContainer>()->ObjectData.XSize,
        4);
    EXPECT_TRUE(engine.templates().Find("T/Basket")->GetComponent<BasketController>());
    EXPECT_TRUE(engine.templates().Find("T/Fridge")->GetComponent<Level>());
}

// The reverse of OneLevel: there are no defaults, so the level names its own LevelPrefab and the
// basket its own BasketPrefab. It also mixes both ways of naming a box or a good: by a template's
// name, and by an object written in place.
TEST_F(AssetLoaderTest, ALevelListMayDefineItsOwnTemplatesAndPoses) {
    // The rotation is a quaternion in the order x, y, z, w. With y and w both 0.70710678, the sine
    // and cosine of 45 degrees, it is a turn of 90 degrees about the y axis, the angle checked
    // below. The poses use "euler" in degrees instead, and each leaves out some fields to exercise
    // the defaults.
    const std::string text = R"({
      "templates": { "goods": { "L/Cheese": { "XSize": 2, "YSize": 2 } } },
      "levels": [ { "id": "7", "LevelPrefab": "T/Fridge",
        "BoxDatas": [ { "Prefab": { "sizeX": 2, "sizeY": 2, "sizeZ": 2, "gridSize": 0.4, "position": [0, 0, 0] },
                        "TransformData": { "position": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678] } } ],
        "BasketObjects": [ { "BasketPrefab": "T/Basket", "BasketObject": "L/Cheese",
                             "CorrespondingObjectLevelCount": 2, "EnableManualTransform": true,
                             "ObjectTransforms": [ { "position": [0, 0.1, 0] }, { "euler": [0, 45, 0], "scale": [2, 2, 2] } ] } ] } ] })";
    auto r = AssetLoader::ParseLevels(text, "custom.json", engine.templates());
    ASSERT_TRUE(r) << r.error;
    // Levels[0] is the first level by position. The "id" field is free text kept as it is, so "7"
    // does not move the level to another place in the list.
    auto level = std::dynamic_pointer_cast<const LevelData>((*r.value)->Levels[0]);
    EXPECT_EQ(level->id, "7");
    // The list's own templates go into the same registry as the shared ones, and the basket entry
    // of the same file can already refer to them.
    EXPECT_TRUE(engine.templates().Has("L/Cheese"));
    // The generated name counts levels from 1 and boxes from 0, the same way the error messages
    // do, so the first box of the first level is "level 1/box 0".
    EXPECT_EQ(level->BoxDatas[0].Prefab.name(), "level 1/box 0") << "an inline box is a template of its own";
    EXPECT_EQ(level->BoxDatas[0].TransformData.position, Vector3(1, 2, 3));
    // The quaternion was written with eight digits and the angle passes through trigonometric
    // functions, so the result is only near 90. The tolerance is a thousandth of a degree.
    EXPECT_NEAR(ToEuler(level->BoxDatas[0].TransformData.rotation).y, 90, 1e-3f);
    const BasketData& basket = level->BasketObjects[0];
    // The entry switches manual poses on and gives two of them for its count of two goods.
    EXPECT_TRUE(basket.CanManualTransform());
    ASSERT_EQ(basket.ObjectTransforms.size(), 2u);
    // The pose was given as an angle but is stored as a quaternion, so the check converts it back
    // before comparing.
    EXPECT_NEAR(ToEuler(basket.ObjectTransforms[1].rotation).y, 45, 1e-3f);
    EXPECT_EQ(basket.ObjectTransforms[1].scale, Vector3(2, 2, 2));
    EXPECT_EQ(basket.ObjectTransforms[0].scale, Vector3(1, 1, 1)) << "scale defaults to one";
}

// One row of the table below: a text with a fault and the start of the message it must cause. The
// kind picks the parser, and with it the file name that the message has to begin with.
struct Broken {
    // A short label, shown beside a failure so that the row can be found among the many others.
    const char* what;
    enum Kind { Config, Templates, Levels, Table } kind;
    std::string text;
    // The beginning of the error, not the whole of it. A row may stop early, as "must be one of"
    // does, and leave the list of allowed values free to grow.
    std::string message;
};

TEST_F(AssetLoaderTest, BrokenAssetsNameTheFileTheEntryAndTheField) {
    // StarsProgress is required in a config, so most config rows carry this valid one. Without it
    // the missing field could be reported in place of the fault the row is about.
    const std::string stars = R"("StarsProgress": [0.5])";
    // Each row shows which check speaks first. 1e39 is a valid double but too large for a float,
    // so the field is named; 1e999 does not fit a double, so the JSON parser refuses it with a
    // column. In "a key twice" the second key starts at column 27, and 64 brackets are accepted,
    // so the fault is at column 65. 4294967297 is 2^32 + 1, which cut to 32 bits would pass as 1.
    // Level 1 is checked before level 3, hence the message of the first "inline box too flat" row.
    const Broken cases[] = {
        {"not JSON", Broken::Config, R"({ "ShakeDura": })",
         "config.json: not valid JSON: parse error: unexpected '}' at line 1, column 16"},
        {"no stars", Broken::Config, "{}", R"(config.json: field "StarsProgress" is required)"},
        {"render scale below half", Broken::Config, R"({ "StarsProgress": [1], "renderScale": 0.4 })",
         R"(config.json: field "renderScale" must be "auto" or a number in [0.5, 1])"},
        {"render scale misspelt", Broken::Config, R"({ "StarsProgress": [1], "renderScale": "automatic" })",
         R"(config.json: field "renderScale" must be "auto" or a number in [0.5, 1])"},
        {"empty stars", Broken::Config, R"({ "StarsProgress": [] })",
         R"(config.json: field "StarsProgress" must be a non-empty array of numbers in [0, 1])"},
        {"star above one", Broken::Config, R"({ "StarsProgress": [0.5, 1.2] })",
         R"(config.json: field "StarsProgress" must be a non-empty array of numbers in [0, 1])"},
        {"stars out of order", Broken::Config, R"({ "StarsProgress": [0.8, 0.5] })",
         R"(config.json: field "StarsProgress" must be in ascending order)"},
        {"misspelt field", Broken::Config, "{ " + stars + R"(, "BasketMargn": 1 })",
         R"(config.json: unknown field "BasketMargn")"},
        {"text for a number", Broken::Config, "{ " + stars + R"(, "BasketMargin": "wide" })",
         R"(config.json: field "BasketMargin" must be a number)"},
        {"fraction for a count", Broken::Config, "{ " + stars + R"(, "ShakeVibrato": 2.5 })",
         R"(config.json: field "ShakeVibrato" must be an integer in [0, 100])"},
        {"three-part rotation", Broken::Config, "{ " + stars + R"(, "FinishCamRot": [0, 0, 0] })",
         R"(config.json: field "FinishCamRot" must be an array [x, y, z, w] of 4 numbers in [-1, 1])"},
        {"bright ghost", Broken::Config, "{ " + stars + R"(, "WrongObjectMat": { "color": [2, 0, 0] } })",
         R"(config.json: field "WrongObjectMat": field "color" must be a colour)"},
        {"flat box", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 0, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0] } } })",
         R"(templates.json: box "B": field "sizeX" must be an integer in [1, 16])"},
        {"box without pitch", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 1, "sizeY": 1, "sizeZ": 1, "position": [0, 0, 0] } } })",
         R"(templates.json: box "B": field "gridSize" is required)"},
        {"unknown shape", Broken::Templates, R"({ "goods": { "G": { "shape": { "kind": "Pyramid" } } } })",
         R"(templates.json: good "G", field "shape": field "kind" must be one of)"},
        {"a name twice", Broken::Templates, R"({ "goods": { "X": {} }, "baskets": { "X": {} } })",
         R"(templates.json: basket "X": template name "X" is used twice)"},
        {"skin without an id", Broken::Templates,
         R"({ "skins": { "Skin/red": { "name": "Red", "body": [1, 0, 0], "door": [1, 0, 0], "handle": [1, 1, 1] } } })",
         R"(templates.json: skin "Skin/red": a skin's name must be "Skin/<id>" with a whole number id)"},
        {"skin without a door", Broken::Templates,
         R"({ "skins": { "Skin/3": { "name": "Red", "body": [1, 0, 0], "handle": [1, 1, 1] } } })",
         R"(templates.json: skin "Skin/3": field "door" is required)"},
        {"list of goods", Broken::Templates, R"({ "goods": [] })",
         R"(templates.json: field "goods" must be a JSON object of named templates)"},
        {"inline box too flat", Broken::Levels,
         R"({ "defaults": { "LevelPrefab": "T/Fridge", "BasketPrefab": "T/Basket" }, "levels": [ {}, {},
             { "BoxDatas": [ { "Prefab": { "sizeX": 0, "sizeY": 2, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0] } } ],
               "BasketObjects": [ { "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1 } ] } ] })",
         R"(levels.json: level 1: field "BoxDatas" is required)"},
        {"inline box too flat, at level 3", Broken::Levels,
         R"({ "defaults": { "LevelPrefab": "T/Fridge", "BasketPrefab": "T/Basket" }, "levels": [ )" +
             std::string(
                 R"({ "BoxDatas": [ { "Prefab": "T/Box" } ], "BasketObjects": [ { "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1 } ] },)") +
             R"({ "BoxDatas": [ { "Prefab": "T/Box" } ], "BasketObjects": [ { "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1 } ] },
             { "BoxDatas": [ { "Prefab": { "sizeX": 0, "sizeY": 2, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0] } } ],
               "BasketObjects": [ { "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1 } ] } ] })",
         R"(levels.json: level 3, box 0: field "sizeX" must be an integer in [1, 16])"},
        {"unknown box", Broken::Levels, OneLevel(R"({ "Prefab": "Box/Huge" })"),
         R"(levels.json: level 1, box 0: field "Prefab" names no template: "Box/Huge")"},
        {"a good as a box", Broken::Levels, OneLevel(R"({ "Prefab": "T/Apple" })"),
         R"(levels.json: level 1, box 0: field "Prefab" template "T/Apple" is not a box: its root carries no BaseBoxGrid)"},
        {"a box as a good", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box" })",
                  R"({ "BasketObject": "T/Box", "CorrespondingObjectLevelCount": 1 })"),
         R"(levels.json: level 1, basket 0: field "BasketObject" template "T/Box" is not a good)"},
        {"no count", Broken::Levels, OneLevel(R"({ "Prefab": "T/Box" })", R"({ "BasketObject": "T/Apple" })"),
         R"(levels.json: level 1, basket 0: field "CorrespondingObjectLevelCount" is required)"},
        {"negative count", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box" })",
                  R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": -1 })"),
         R"(levels.json: level 1, basket 0: field "CorrespondingObjectLevelCount" must be an integer in [0, 100])"},
        {"good wider than every box", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box" })",
                  R"({ "BasketObject": "T/Long", "CorrespondingObjectLevelCount": 1 })"),
         R"(levels.json: level 1, basket 0: field "BasketObject" good "T/Long" (4x1x1 cells) fits in no box of the level)"},
        {"two rotations", Broken::Levels,
         OneLevel(
             R"({ "Prefab": "T/Box", "TransformData": { "rotation": [0, 0, 0, 1], "euler": [0, 0, 0] } })"),
         R"(levels.json: level 1, box 0, field "TransformData": give either "rotation" or "euler", not both)"},
        {"zero rotation", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box", "TransformData": { "rotation": [0, 0, 0, 0] } })"),
         R"(levels.json: level 1, box 0, field "TransformData": field "rotation" must not be all zero)"},
        {"pose of a basket good", Broken::Levels,
         OneLevel(
             R"({ "Prefab": "T/Box" })",
             R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1, "ObjectTransforms": [ { "position": [0, 1] } ] })"),
         R"(levels.json: level 1, basket 0, pose 0: field "position" must be an array [x, y, z] of 3 numbers in [-100, 100])"},
        {"misspelt entry field", Broken::Levels, OneLevel(R"({ "Prefab": "T/Box", "IsRv": true })"),
         R"(levels.json: level 1, box 0: unknown field "IsRv")"},
        {"no levels", Broken::Levels, R"({ "levels": [] })",
         R"(levels.json: field "levels" must hold at least one level)"},
        {"a level that is a number", Broken::Levels, R"({ "levels": [ 3 ] })",
         R"(levels.json: level 1: must be a JSON object)"},
        {"beyond float range", Broken::Config, "{ " + stars + R"(, "BasketMargin": 1e39 })",
         R"(config.json: field "BasketMargin" must be a number)"},
        {"beyond double range", Broken::Config, R"({ "ShakeDura": 1e999 })",
         "config.json: not valid JSON: number out of range: 1e999 at line 1, column 16"},
        {"a key twice", Broken::Config, "{ " + stars + ", " + stars + " }",
         R"(config.json: not valid JSON: duplicate key "StarsProgress" at line 1, column 27)"},
        {"nested a hundred thousand deep", Broken::Config, std::string(100000, '['),
         "config.json: not valid JSON: nested deeper than 64 levels at line 1, column 65"},
        {"huge box", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 1000000000, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0] } } })",
         R"(templates.json: box "B": field "sizeX" must be an integer in [1, 16])"},
        {"huge good", Broken::Templates, R"({ "goods": { "G": { "ZSize": 2147483648 } } })",
         R"(templates.json: good "G": field "ZSize" must be an integer in [1, 16])"},
        {"a name kept for placed goods", Broken::Levels,
         R"({ "templates": { "boxes": { "T/Apple/Placed": { "sizeX": 1, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0] } } }, "levels": [] })",
         R"(levels.json: templates: field "boxes" holds a template named "T/Apple/Placed": names ending in "/Placed" are kept)"},
        {"count beyond int", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box" })",
                  R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1e10 })"),
         R"(levels.json: level 1, basket 0: field "CorrespondingObjectLevelCount" must be an integer in [0, 100])"},
        {"grid size beyond int", Broken::Levels,
         OneLevel(
             R"({ "Prefab": "T/Box" })",
             R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 1, "GridSize": [1, 1, 4294967297] })"),
         R"(levels.json: level 1, basket 0: field "GridSize" must be an array of 3 integers)"},
        {"more goods than the box holds", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box" })",
                  R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 19 })"),
         "levels.json: level 1: its goods fill 19 cells, more than the 18 cells of its boxes"},
        {"no goods at all", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box" })",
                  R"({ "BasketObject": "T/Apple", "CorrespondingObjectLevelCount": 0 })"),
         "levels.json: level 1: its baskets hold no goods (a level needs at least one good to be won)"},
        // Every number of a level file has a range a designer could mean (docs/levels.md, "Ranges").
        {"cell pitch of 3.4e38", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 1, "sizeY": 1, "sizeZ": 1, "gridSize": 3.4e38, "position": [0, 0, 0] } } })",
         R"(templates.json: box "B": field "gridSize" must be a number in (0, 10])"},
        {"open box far away", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 1, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 1e6, 0] } } })",
         R"(templates.json: box "B": field "position" must be an array [x, y, z] of 3 numbers in [-100, 100])"},
        {"open box turned a thousand degrees", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 1, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0], "angle": [0, 1000, 0] } } })",
         R"(templates.json: box "B": field "angle" must be an array [x, y, z] of 3 numbers in [-360, 360])"},
        {"box flying for an hour", Broken::Templates,
         R"({ "boxes": { "B": { "sizeX": 1, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0], "travelDuration": 3600 } } })",
         R"(templates.json: box "B": field "travelDuration" must be a number in [0, 60])"},
        {"good of a ton", Broken::Templates, R"({ "goods": { "G": { "mass": 1e5 } } })",
         R"(templates.json: good "G": field "mass" must be a number in (0, 1000])"},
        {"shape of no depth", Broken::Templates,
         R"({ "goods": { "G": { "shape": { "size": [0.3, 0.3, 0] } } } })",
         R"(templates.json: good "G", field "shape": field "size" must be an array [x, y, z] of 3 numbers in (0, 10])"},
        {"basket a mile wide", Broken::Templates, R"({ "baskets": { "K": { "size": [2000, 0.3, 0.6] } } })",
         R"(templates.json: basket "K": field "size" must be an array [x, y, z] of 3 numbers in (0, 10])"},
        {"fridge door swinging for ever", Broken::Templates,
         R"({ "pieces": { "P": { "doorOpenDuration": 1e30 } } })",
         R"(templates.json: level piece "P": field "doorOpenDuration" must be a number in [0, 60])"},
        {"theme turned on end", Broken::Templates, R"({ "themes": { "T": { "euler": [0, -400, 0] } } })",
         R"(templates.json: theme "T": field "euler" must be an array [x, y, z] of 3 numbers in [-360, 360])"},
        {"box scaled to nothing", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box", "TransformData": { "scale": [1, 0, 1] } })"),
         R"(levels.json: level 1, box 0, field "TransformData": field "scale" must be an array [x, y, z] of 3 numbers in [0.01, 100])"},
        {"rotation beyond a unit", Broken::Levels,
         OneLevel(R"({ "Prefab": "T/Box", "TransformData": { "rotation": [0, 0, 0, 3e38] } })"),
         R"(levels.json: level 1, box 0, field "TransformData": field "rotation" must be an array [x, y, z, w] of 4 numbers in [-1, 1])"},
        {"pop to a giant", Broken::Config, "{ " + stars + R"(, "ObjectSpawnScale": [1, 1e30, 1] })",
         R"(config.json: field "ObjectSpawnScale" must be an array [x, y, z] of 3 numbers in [0.01, 100])"},
        {"negative margin", Broken::Config, "{ " + stars + R"(, "BasketMargin": -1 })",
         R"(config.json: field "BasketMargin" must be a number in [0, 10])"},
        {"a day's win wait", Broken::Config, "{ " + stars + R"(, "FinishWait": 86400 })",
         R"(config.json: field "FinishWait" must be a number in [0, 60])"},
        {"table row without id", Broken::Table, R"({ "LevelDatas": [ { "LevelID": 1 }, { "Theme": "2" } ] })",
         R"(LevelTable.json: row 1: field "LevelID" is required)"},
    };
    // All rows share one registry. The level rows need T/Box, T/Apple and T/Fridge from the
    // fixture, so this loop also relies on the refused template rows leaving those entries alone.
    for (const Broken& c : cases) {
        // Adds the label to every failure reported until the end of this turn of the loop.
        SCOPED_TRACE(c.what);
        std::string error;
        // The file names passed here have to match the ones at the start of the expected messages.
        // A new kind needs a case of its own, or its error would stay empty and the check below
        // would fail.
        switch (c.kind) {
            case Broken::Config:
                error = AssetLoader::ParseConfig(c.text, "config.json").error;
                break;
            case Broken::Templates:
                error = AssetLoader::ParseTemplates(c.text, "templates.json", engine.templates()).error;
                break;
            case Broken::Levels:
                error = AssetLoader::ParseLevels(c.text, "levels.json", engine.templates()).error;
                break;
            case Broken::Table:
                error = AssetLoader::ParseLevelTable(c.text, "LevelTable.json").error;
                break;
        }
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the error begins with the message. An empty error fails too, because the search
        // then finds nothing.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
        // The full error is looked for, including whatever follows the part given in the table.
        EXPECT_TRUE(log.Contains(error)) << "the message is logged too";
    }
}

// Loading is all or nothing: a file is checked to its end before any of it is registered. Both
// halves put a good template ahead of the fault, so registering entries while reading would be
// caught.
TEST_F(AssetLoaderTest, ABrokenFileChangesNothing) {
    // Taken before the parse, to compare addresses afterwards. A replacement under the same name
    // would be another object even if its fields were equal.
    const GameObject* box = engine.templates().Find("T/Box");
    // The first template is fine, the second broken: neither is registered, none replaced.
    auto t = AssetLoader::ParseTemplates(
        R"({ "boxes": { "T/Box": { "sizeX": 9, "sizeY": 1, "sizeZ": 1, "gridSize": 1, "position": [0, 0, 0] },
                                                          "T/Bad": { "sizeX": -1 } } })",
        "templates.json", engine.templates());
    EXPECT_FALSE(t);
    // This comes before the next line reads through the saved pointer. The rejected file asked for
    // a sizeX of 9, so a 3 shows that the old box was not edited in place either.
    EXPECT_EQ(engine.templates().Find("T/Box"), box);
    EXPECT_EQ(box->GetComponent<BaseBoxGrid>()->sizeX, 3);
    EXPECT_FALSE(engine.templates().Has("T/Bad"));

    // Here the template section is in order and the fault lies in the level after it, which has no
    // boxes. L/New must therefore wait until the levels have been checked too.
    auto l = AssetLoader::ParseLevels(
        R"({ "templates": { "goods": { "L/New": {} } }, "levels": [ { "BoxDatas": [] } ] })", "levels.json",
        engine.templates());
    EXPECT_FALSE(l);
    EXPECT_FALSE(engine.templates().Has("L/New"));
}

TEST_F(AssetLoaderTest, AMissingFileIsNamed) {
    // A new folder with nothing in it, so every file the loader asks for is missing.
    test::TempDir dir;
    AssetLoader loader(dir.path());
    auto r = loader.LoadConfig();
    EXPECT_FALSE(r);
    // The start of the message is fixed; what follows, such as the reason, is left open and
    // printed if the check fails.
    EXPECT_EQ(r.error.rfind("config.json: cannot be read", 0), 0u) << r.error;
    EXPECT_FALSE(loader.LoadGame());
    // This loader takes a table name without its ending and the folder as text, and adds ".json"
    // itself. Its result carries no message that is read here, so the next line looks for the
    // reason in the log.
    EXPECT_FALSE(LevelTable_LevelDatas::Load("Table/Nothing", dir.path().string()));
    EXPECT_TRUE(log.Contains("Table/Nothing.json: cannot be read"));
}

// Two paths that exist but cannot serve as a level list. The second would supply bytes without
// end, so the test finishes only if reading stops at the limit.
TEST_F(AssetLoaderTest, ALevelListThatIsNoFileIsNamedAndReadNoFurtherThanTheLimit) {
    test::TempDir dir;
    AssetLoader loader(dir.path());
    struct Case {
        std::string path, message;
    };
    // Both paths are absolute and appear in the messages as given, not placed below the loader's
    // folder. /dev/zero has no end, so the limit must hold while reading; 16777216 bytes is 16 x
    // 1024 x 1024, or 16 MiB.
    const Case cases[] = {
        {dir.path().string(), "cannot be read (" + dir.path().string() + " is a folder, not a file)"},
        {"/dev/zero", "cannot be read (/dev/zero is larger than the limit of 16777216 bytes)"},
    };
    for (const Case& c : cases) {
        auto r = loader.LoadLevels(c.path);
        EXPECT_FALSE(r);
        // The text may stand anywhere in the error, because the message opens with the name of the
        // file.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// The hostile level lists found by testing and fuzzing, kept under tests/fuzz/fixtures/levels: each is
// refused at load, naming what is wrong, and the registry is left as it was.
TEST(AssetLoaderFixtureTest, HostileLevelListsFromTheFixturesAreRefusedNamingTheFault) {
    // A plain TEST has no fixture, so it sets up its own engine, ahead of the loader that fills
    // its registry.
    Engine engine;
    // Captures the log for the length of the test. Its content is not examined, as the returned
    // errors are enough here.
    LogCapture quiet;
    // The fixtures build on the shipped templates, such as Good/Apple, so these must be in the
    // registry before a list is read. If they cannot be loaded, the rest would fail for the wrong
    // reason, hence the ASSERT.
    ASSERT_TRUE(AssetLoader().LoadTemplates());
    const std::string dir = std::string(PACKWISE_ASSET_DIR) + "/../tests/fuzz/fixtures/levels/";
    // The messages leave out the file name, as they are searched for inside the error. Sizes and
    // counts are refused by the range of their own field, so a product or a sum too large for an
    // int shows up as a fault of the first field, not of the total.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"grid-of-a-billion.json", "level 1, box 0: field \"sizeX\" must be an integer in [1, 16]"},
        {"grid-int-max-cubed.json", "level 1, box 0: field \"sizeX\" must be an integer in [1, 16]"},
        {"wide-box.json", "level 1, box 0: field \"sizeX\" must be an integer in [1, 16]"},
        {"count-of-a-billion.json",
         "level 1, basket 0: field \"CorrespondingObjectLevelCount\" must be an integer in [0, 100]"},
        {"counts-whose-sum-overflows.json",
         "level 1, basket 0: field \"CorrespondingObjectLevelCount\" must be an integer in [0, 100]"},
        {"thousand-goods-in-18-cells.json",
         "level 1, basket 0: field \"CorrespondingObjectLevelCount\" must be an integer in [0, 100]"},
        {"no-goods.json", "level 1: its baskets hold no goods"},
        {"placed-name-clash.json", "templates: field \"goods\" holds a template named \"Good/Apple/Placed\""},
        {"float-beyond-range.json", "level 1, box 0: field \"gridSize\" must be a number in (0, 10]"},
        {"grid-size-within-float-range.json",
         "level 1, box 0: field \"gridSize\" must be a number in (0, 10]"},
        {"duplicate-field.json", "not valid JSON: duplicate key \"sizeX\" at line 1"},
    };
    // The good that placed-name-clash.json tries to define again. Its address is taken once and
    // compared after each file, so the first list that replaces it is named.
    const GameObject* placed = engine.templates().Find("Good/Apple/Placed");
    for (const auto& c : cases) {
        // A new loader for each file, while the registry stays the same one throughout; a list
        // that left something behind could affect the files after it.
        auto r = AssetLoader(dir).LoadLevels(c.file);
        EXPECT_FALSE(r) << c.file;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.file << ": " << r.error;
        EXPECT_EQ(engine.templates().Find("Good/Apple/Placed"), placed) << c.file << " changed the registry";
    }
}

}  // namespace
