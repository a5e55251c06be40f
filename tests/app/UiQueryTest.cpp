// The console's generic UI view: visible widgets with their screen, text, fill, interactable flag
// and pixel rect; buttons found by name or SCREEN/NAME, with errors that name what is wrong.
#include <gtest/gtest.h>

#include "app/UiQuery.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingScreen.h"

using namespace pw;
using namespace pw::test;
using Json = nlohmann::ordered_json;

namespace {

class UiQueryTest : public ScreenFixture {
protected:
    // Returns a pointer into `widgets`, so the caller has to keep that array in a named variable
    // for as long as the result is used. When several widgets share a screen and name, the first
    // wins; null means no match.
    static const Json* Find(const Json& widgets, const std::string& screen, const std::string& name) {
        for (const Json& w : widgets)
            if (w["screen"] == screen && w["name"] == name) return &w;
        return nullptr;
    }
};

TEST_F(UiQueryTest, ListsVisibleWidgetsWithTheirScreenTextFillAndRect) {
    hud->OnGameStart();
    hud->SetLevel(4);
    hud->OnGameRunning();
    // Half progress is set here so that it can be read back below as a fill of 0.5.
    hud->SetProgresss(0.5f, false);
    const Json widgets = UiQuery::Widgets();

    const Json* level = Find(widgets, "GameScreen", "LevelText");
    ASSERT_NE(level, nullptr) << widgets.dump();
    EXPECT_EQ((*level)["kind"], "text");
    EXPECT_EQ((*level)["text"], "LEVEL 4");
    const Json& r = (*level)["rect"];
    EXPECT_GT(r[2].get<float>(), 0);
    // Index 1 is the vertical position in pixels, so the bound is 960 on a 1920-pixel-high screen.
    EXPECT_LT(r[1].get<float>(), 1920 / 2) << "the level label sits in the top half, y down";

    const Json* fill = Find(widgets, "GameScreen", "Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ((*fill)["fill"].get<float>(), 0.5f);

    const Json* reset = Find(widgets, "GameScreen", "BtnReset");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ((*reset)["kind"], "button");
    EXPECT_EQ((*reset)["interactable"], true);

    EXPECT_EQ(Find(widgets, "GameScreen", "BtnUndo"), nullptr) << "hidden widgets are not listed";
    EXPECT_EQ(Find(widgets, "MainScreen", "BtnPlay"), nullptr) << "the hall is hidden while playing";

    for (const Json& w : UiQuery::Widgets("GameScreen")) EXPECT_EQ(w["screen"], "GameScreen");
}

TEST_F(UiQueryTest, FindsButtonsByNameOrScreenAndNamesWhatIsWrong) {
    hud->OnGameStart();
    hud->OnGameRunning();
    // Opening the setting screen twice puts two BtnClose buttons on view, which is what makes the
    // bare name ambiguous in the cases below.
    ui->ShowSettingScreen();
    ui->ShowSettingScreen();
    engine.Step();
    struct Case {
        const char* path;
        const char* found;  // name of the button found, or empty
        const char* error;  // part of the error otherwise
    } cases[] = {
        {"BtnReset", "BtnReset", ""},
        {"GameScreen/BtnReset", "BtnReset", ""},
        {"GameScreen/BtnUndo", "", "no visible button named 'BtnUndo' on GameScreen"},
        {"Nowhere/BtnReset", "", "no open screen 'Nowhere'"},
        {"BtnClose", "",
         "several visible buttons named 'BtnClose' (SettingScreen/BtnClose, SettingScreen/BtnClose)"},
        {"BtnMissing", "", "no visible button named 'BtnMissing'"},
    };
    // An empty `found` selects the failure branch. There the error only has to contain the
    // expected part, so wording around it may change freely, while a missing screen, a missing
    // button and an ambiguous name must stay distinguishable.
    for (const Case& c : cases) {
        const Result<Button*> b = UiQuery::FindButton(c.path);
        if (*c.found) {
            ASSERT_TRUE(b) << c.path << ": " << b.error;
            // The path's screen prefix only narrows the search: the button's own name carries no
            // "GameScreen/".
            EXPECT_EQ((*b)->gameObject().name(), c.found);
        } else {
            EXPECT_FALSE(b) << c.path;
            EXPECT_NE(b.error.find(c.error), std::string::npos) << c.path << ": " << b.error;
        }
    }
}

}  // namespace
