/*
 * Exercises how the car and control catalogues merge authored entries with the JSON kept in
 * PlayerPrefs. A test builds a catalogue, may write a stored text, and calls Init, which loads and
 * mends the state, saves it back and, for cars, copies the car in use to the profile's CoinSkin.
 * The stored text has to be written before Init reads it. The authored values matter too, because
 * they stand wherever no record replaces them.
 */
#include "profile/ShopCars.h"

#include "ProfileFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "profile/ShopControls.h"

namespace pw {
namespace {

class ShopCarsTest : public test::ProfileFixture {
protected:
    // Three cars as an author would set them up: car 0 and 1 locked, car 2 free; car 0 has two colours.
    ShopCars Authored() {
        ShopCars cars;
        cars.DataList.resize(3);
        cars.DataList[0].Name = "Red";
        cars.DataList[0].Colours.resize(2);
        cars.DataList[1].Name = "Van";
        cars.DataList[2].Lock = false;
        return cars;
    }
    // The marker default lets a failed comparison show that the key is missing rather than empty.
    static std::string Stored() { return PlayerPrefs::GetString("ShopCars", "<absent>"); }
};

TEST_F(ShopCarsTest, FirstStartUnlocksAndUsesCarZeroAndStoresEveryEntry) {
    ShopCars cars = Authored();
    // A leftover value that matches no car: Init has to overwrite it with the car in use, 0.
    Game::User().CoinSkin.SetValue(5);
    cars.Init();

    EXPECT_FALSE(cars.DataList[0].Lock);
    EXPECT_TRUE(cars.DataList[0].Used);
    EXPECT_TRUE(cars.DataList[1].Lock) << "the other cars keep their authored lock";
    EXPECT_FALSE(cars.DataList[2].Lock);
    EXPECT_EQ(Game::User().CoinSkin.Value(), 0);
    // Compared as exact text, so field order and spacing count. The two colour records sit inside
    // car 0's SubSaves and still have their defaults, with Index 0 for both; cars without colours
    // get an empty list.
    EXPECT_EQ(Stored(), R"({"Datas":[{"Index":0,"Used":true,"Lock":false,"VideoWatched":0,"SubSaves":[)"
                        R"({"Index":0,"Used":false,"Lock":true,"VideoWatched":0,"SubSaves":[]},)"
                        R"({"Index":0,"Used":false,"Lock":true,"VideoWatched":0,"SubSaves":[]}]},)"
                        R"({"Index":1,"Used":false,"Lock":true,"VideoWatched":0,"SubSaves":[]},)"
                        R"({"Index":2,"Used":false,"Lock":false,"VideoWatched":0,"SubSaves":[]}]})");
}

TEST_F(ShopCarsTest, StoredStateIsMatchedByPositionAndMended) {
    // One row is a stored text and the state expected after Init, with used and locked holding one
    // flag per car. A field left out of a record reads as false: in the five-record row car 1 is
    // authored locked, but its record {} unlocks it. With no car in use after loading, car 0 is
    // taken.
    struct Case {
        const char* name;
        std::string stored;
        std::vector<bool> used, locked;
        int current;
    } cases[] = {
        {"two cars in use: the later wins",
         R"({"Datas":[{"Index":0,"Used":true,"Lock":false},{"Index":1,"Used":true,"Lock":false}]})",
         {false, true, false},
         {false, false, false},
         1},
        {"car 0 stored locked is unlocked again",
         R"({"Datas":[{"Index":0,"Used":false,"Lock":true},{"Index":1,"Used":false,"Lock":true},)"
         R"({"Index":2,"Used":true,"Lock":false}]})",
         {false, false, true},
         {false, true, false},
         2},
        {"records are matched by position, not by their Index",
         R"({"Datas":[{"Index":7,"Used":false,"Lock":false},{"Index":0,"Used":true,"Lock":false}]})",
         {false, true, false},
         {false, false, false},
         1},
        {"a shorter list leaves the rest authored, a longer one is cut",
         R"({"Datas":[{"Index":0,"Used":false,"Lock":false}]})",
         {true, false, false},
         {false, true, false},
         0},
        {"records past the catalogue are ignored",
         R"({"Datas":[{},{},{},{"Used":true,"Lock":false},{"Used":true}]})",
         {true, false, false},
         {false, false, false},
         0},
        {"no list", R"({})", {true, false, false}, {false, true, false}, 0},
    };
    // The rows share one store, and Init saves over the key, so the row's own text is written
    // first in each pass.
    for (const Case& c : cases) {
        PlayerPrefs::SetString("ShopCars", c.stored);
        ShopCars cars = Authored();
        cars.Init();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(cars.DataList[i].Used, c.used[i]) << c.name << ", car " << i;
            EXPECT_EQ(cars.DataList[i].Lock, c.locked[i]) << c.name << ", car " << i;
            // The position replaces whatever Index was stored, such as the 7 in the third row.
            EXPECT_EQ(cars.DataList[i].Index, static_cast<int>(i));
        }
        EXPECT_EQ(cars.GetCurrent(), c.current) << c.name;
        // The fixture's profile lives through all rows, so it must follow the car in use each
        // time.
        EXPECT_EQ(Game::User().CoinSkin.Value(), c.current) << c.name;
        auto reread = ShopData::FromJson(Stored());
        ASSERT_TRUE(reread) << reread.error;
        // Holds whether one, two, three or five records were stored.
        EXPECT_EQ(reread->Datas.size(), 3u) << c.name << ": the save holds exactly the catalogue";
    }
}

TEST_F(ShopCarsTest, UnreadableStateIsLoggedAndReplacedByTheAuthoredOne) {
    // Broken at different depths: text that does not parse, a root that is no object, a list of
    // the wrong type, then wrong field types in a car record and in a colour record. A number does
    // not pass for a flag, nor 1.5 for an index.
    const char* broken[] = {
        "not json",
        "[1,2]",
        R"({"Datas":5})",
        R"({"Datas":[{"Lock":"yes"}]})",
        R"({"Datas":[{"Index":1.5}]})",
        R"({"Datas":[{"SubSaves":{}}]})",
        R"({"Datas":[{"SubSaves":[{"Used":1}]}]})",
    };
    for (const char* text : broken) {
        // A new capture per text, so a message from an earlier pass cannot satisfy this one.
        LogCapture log;
        PlayerPrefs::SetString("ShopCars", text);
        ShopCars cars = Authored();
        cars.Init();
        EXPECT_TRUE(log.Contains("\"ShopCars\" is unreadable")) << text;
        // Car 1's lock tells the authored state from a half-read record, where a missing Lock
        // would have read as false.
        EXPECT_TRUE(cars.DataList[1].Lock) << text;
        EXPECT_TRUE(cars.DataList[0].Used) << text;
        EXPECT_TRUE(ShopData::FromJson(Stored())) << text << ": replaced at the save";
    }
    // Neither of these counts as damage, so Init falls back to the authored state without a word
    // in the log.
    for (const char* quiet : {"", R"({"Datas":[]})"}) {
        LogCapture log;
        PlayerPrefs::SetString("ShopCars", quiet);
        Authored().Init();
        EXPECT_TRUE(log.Lines().empty()) << quiet;
    }
}

TEST_F(ShopCarsTest, ColoursLoadFromTheCarsRecord) {
    struct Case {
        const char* name;
        // Spliced in after "Used":true and a comma, so it must hold at least one field to keep the
        // JSON valid; the row without records carries a Lock for that reason.
        std::string subSaves;  // the car 0 record's SubSaves part, with its key
        std::vector<bool> used;
        size_t savedColours;
    } cases[] = {
        {"second colour in use",
         R"("SubSaves":[{"Used":false},{"Used":true,"Lock":false}])",
         {false, true},
         2},
        {"none in use: colour 0", R"("SubSaves":[{},{}])", {true, false}, 2},
        {"three records for two colours: the third is dropped",
         R"("SubSaves":[{},{},{"Used":true}])",
         {true, false},
         2},
        {"no records: the authored state stays", R"("Lock":false)", {false, true}, 2},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("ShopCars", std::string(R"({"Datas":[{"Used":true,)") + c.subSaves + "}]}");
        ShopCars cars = Authored();
        // Separates loading from leaving alone: two empty records clear this flag and colour 0 is
        // taken, while a record without SubSaves keeps colour 1 in use.
        cars.DataList[0].Colours[1].Used = true;  // authored
        cars.Init();
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(cars.DataList[0].Colours[i].Used, c.used[i]) << c.name;
        auto reread = ShopData::FromJson(Stored());
        ASSERT_TRUE(reread) << reread.error;
        // The save follows the authored colours, so it has two entries whether three records or
        // none were stored.
        EXPECT_EQ(reread->Datas[0].SubSaves->size(), c.savedColours) << c.name;
    }
    ShopCarData car;
    car.Colours.resize(3);
    car.SetCurrentColour(2);
    EXPECT_EQ(car.GetCurrentColour(), 2);
    // Index 5 matches none of the three colours, so the choice of colour 2 is cleared as well.
    car.SetCurrentColour(5);
    EXPECT_EQ(car.GetCurrentColour(), 0) << "none in use reads as colour 0";
}

TEST_F(ShopCarsTest, ChoosingACarSetsTheSkinInUse) {
    ShopCars cars = Authored();
    cars.Init();
    cars.SetCurrent(2);
    EXPECT_EQ(Game::User().CoinSkin.Value(), 2);
    // The skin is in the store before Save is called on the catalogue.
    EXPECT_EQ(PlayerPrefs::GetInt("CoinSkin", -1), 2);
    cars.Save();
    // A newly authored catalogue knows nothing of the choice, so 2 can come from the stored text
    // alone.
    ShopCars again = Authored();
    again.Init();
    EXPECT_EQ(again.GetCurrent(), 2) << "the choice survives a restart";
}

TEST_F(ShopCarsTest, LockAndTemplatesOutsideTheListAreRefused) {
    ShopCars cars = Authored();
    cars.Init();
    // An index outside the list reads as locked, so a caller cannot take a missing car for an
    // available one. With three cars, both -1 and 3 are outside.
    EXPECT_TRUE(cars.IsLock(-1));
    EXPECT_TRUE(cars.IsLock(cars.Count()));
    EXPECT_FALSE(cars.IsLock(0));
    EXPECT_TRUE(cars.IsLock(1));

    LogCapture log;
    // Index 3 is past the list, whereas the current car 0 is inside it but its template was never
    // registered. Both give null; the second is logged by its template name.
    EXPECT_EQ(cars.GetCarPrefab(3), nullptr);
    EXPECT_EQ(cars.GetCurrentCarPrefab(), nullptr);
    EXPECT_TRUE(log.Contains("\"Vehicles/Red\" is missing"));
    auto proto = GameObject::CreateDetached("Vehicles/Van");
    // The prototype is moved into the registry, so the returned pointer is the one to compare
    // with.
    const GameObject* van = engine.templates().Register("Vehicles/Van", std::move(proto));
    EXPECT_EQ(cars.GetCarPrefab(1), van);
}

TEST_F(ShopCarsTest, ControlsKeepTheirOwnStateAndLeaveTheProfileAlone) {
    // Differs from the control chosen below, 1, so a write to the profile would show.
    Game::User().CoinSkin.SetValue(4);
    PlayerPrefs::SetString("ShopControls", R"({"Datas":[{"Used":false},{"Used":true,"Lock":false}]})");
    ShopControls controls;
    controls.DataList.resize(2);
    controls.Init();
    EXPECT_EQ(controls.GetCurrent(), 1);
    // Comparing addresses proves that the entry itself is handed out, not a copy.
    EXPECT_EQ(&controls.GetCurrentData(), &controls.DataList[1]);
    EXPECT_FALSE(controls.DataList[0].Lock);
    EXPECT_EQ(Game::User().CoinSkin.Value(), 4);
    EXPECT_EQ(PlayerPrefs::GetString("ShopControls", ""),
              R"({"Datas":[{"Index":0,"Used":false,"Lock":false,"VideoWatched":0,"SubSaves":[]},)"
              R"({"Index":1,"Used":true,"Lock":false,"VideoWatched":0,"SubSaves":[]}]})");
    EXPECT_FALSE(PlayerPrefs::HasKey("ShopCars"));
}

}  // namespace
}  // namespace pw
