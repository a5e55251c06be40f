/*
 * Replays scripted game events on the HUD's guide and compares the hint name, its visibility and
 * the undo finger after each one. Tables of one-letter actions feed a helper that turns each
 * letter into one of the guide's report calls, so a case reads as a sequence and its expected
 * states. Other tests check that reports are dropped when no tutorial applies, and that captions
 * fit their background. Each test starts a level through the fixture before it takes the guide
 * from the HUD.
 */
#include "screens/GuideScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenFixture.h"

namespace pw::test {
namespace {

// What the guide shows after one action: the last trigger, the hint, the finger over undo.
struct Shown {
    // Keeps its value while the guide is hidden, so tables still name a hint when `visible` is
    // false, as after a drag.
    std::string hint;
    bool visible;
    bool finger;
    bool operator==(const Shown&) const = default;
};
// Lets a failed comparison print the three values in readable form.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << "{" << s.hint << (s.visible ? ", visible" : ", hidden") << (s.finger ? ", finger}" : "}");
}

struct Step {
    char action;  // S start, D door, B box, K basket, P place, U undo, E erase, R scroll, F finish
    Shown after;
};

struct Case {
    const char* name;
    int level;
    std::vector<Step> steps;
};

class GuideScreenTest : public ScreenFixture {
protected:
    // A letter without a case does nothing, so a typing slip in a table shows up as a guide that
    // did not move.
    void Do(GuideScreen& g, char action) {
        switch (action) {
            case 'S':
                g.OnStartGame();
                break;
            case 'D':
                g.OnOpenDoor();
                break;
            case 'B':
                g.OnOpenBox();
                break;
            case 'K':
                g.OnSelectBasket();
                break;
            case 'P':
                g.OnPlaceObject();
                break;
            case 'U':
                g.OnClickUndo();
                break;
            case 'E':
                g.OnErase();
                break;
            case 'R':
                g.OnScrollBasketList();
                break;
            case 'F':
                g.OnGameFinish();
                break;
        }
    }
};

// kPlace is expected twice in the ordered run, after the basket and again after undo. kDone has
// the same hint name but hidden, because the erase ends the tutorial without a new hint.
const Shown kDoor{"OpenDoor", true, false}, kBox{"OpenBox", true, false},
    kBasket{"SelectBasket", true, false}, kPlace{"PlaceObject", true, false}, kUndo{"ClickUndo", true, true},
    kDone{"PlaceObject", false, false};

// Steps of a case act on one guide, so each expectation depends on all the reports before it. In
// "basket before box", K leaves the box hint up but is remembered, so B jumps straight to
// PlaceObject. In the out-of-order case, B is remembered the same way and D leads directly to
// SelectBasket.
TEST_F(GuideScreenTest, StepMachine) {
    const std::vector<Case> cases = {
        {"level 1 in order",
         1,
         {{'S', kDoor},
          {'D', kBox},
          {'B', kBasket},
          {'K', kPlace},
          {'P', kUndo},
          {'U', kPlace},
          {'E', kDone}}},
        {"level 1 restarted after the tutorial shows every hint again",
         1,
         {{'S', kDoor},
          {'D', kBox},
          {'B', kBasket},
          {'K', kPlace},
          {'P', kUndo},
          {'U', kPlace},
          {'E', kDone},
          {'S', kDoor},
          {'D', kBox},
          {'B', kBasket},
          {'K', kPlace},
          {'P', kUndo},
          {'U', kPlace},
          {'E', kDone}}},
        {"level 1 basket before box: still the box, then straight to placing",
         1,
         {{'S', kDoor}, {'D', kBox}, {'K', kBox}, {'B', kPlace}}},
        {"level 1 out of order: always the first step missing",
         1,
         {{'S', kDoor},
          {'P', kDoor},
          {'U', kDoor},
          {'B', kDoor},
          {'D', kBasket},
          {'K', {"PlaceObject", true, false}}}},
        {"level 1 drag hides the hint for the attempt; only the undo finger still shows",
         1,
         {{'S', kDoor},
          {'R', {"OpenDoor", false, false}},
          {'D', {"OpenBox", false, false}},
          {'B', {"SelectBasket", false, false}},
          {'K', {"PlaceObject", false, false}},
          {'P', {"ClickUndo", false, true}},
          {'U', {"PlaceObject", false, false}}}},
        {"level 2 with a row the screen shows whole teaches no drag",
         2,
         {{'S', {"", false, false}},
          {'D', {"", false, false}},
          {'P', {"", false, false}},
          {'R', {"", false, false}}}},
        {"level 3 shows nothing",
         3,
         {{'S', {"", false, false}},
          {'D', {"", false, false}},
          {'R', {"", false, false}},
          {'P', {"", false, false}}}},
        {"the end of a level hides the guide", 1, {{'S', kDoor}, {'F', {"OpenDoor", false, false}}}},
    };
    for (const Case& c : cases) {
        PlayLevel(c.level);
        GuideScreen* g = hud->Guide.get();
        ASSERT_NE(g, nullptr);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Do(*g, c.steps[i].action);
            // The extra parentheses keep the commas of the braced Shown from splitting the macro's
            // arguments. A mismatch doesn't stop the case, so later failures may only follow from
            // the first.
            EXPECT_EQ((Shown{g->CurrentHint(), g->IsHintVisible(), g->IsFingerVisible()}), c.steps[i].after)
                << c.name << ", step " << i << " '" << c.steps[i].action << "'";
        }
    }
}

TEST_F(GuideScreenTest, ReportsChangeNothingBeyondLevel2OrWhileAResultShows) {
    PlayLevel(3);
    GuideScreen* g = hud->Guide.get();
    for (char a : std::string("DBKPUER")) Do(*g, a);
    EXPECT_FALSE(g->m_hasOpenDoor || g->m_hasOpenBox || g->m_hasSelectBasket || g->m_hasPlaceObject ||
                 g->m_hasClickUndo || g->m_hasErase || g->m_hasScrollBasketList);

    PlayLevel(1);
    // Set after the level has started, so the hint is already OpenDoor and the reports must leave
    // it there.
    gp->GameState = GameState::Result;
    for (char a : std::string("DBKPUER")) Do(*g, a);
    EXPECT_FALSE(g->m_hasOpenDoor || g->m_hasErase || g->m_hasScrollBasketList);
    EXPECT_EQ(g->CurrentHint(), "OpenDoor");
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// Every caption fits inside its pill, clear of the pill's round ends.
TEST_F(GuideScreenTest, EveryCaptionFitsItsPill) {
    const auto font = Font::Load(PACKWISE_FONT);
    ASSERT_NE(font, nullptr);
    PlayLevel(1);
    GuideScreen* g = hud->Guide.get();
    ASSERT_NE(g, nullptr);
    Text& caption = *g->Caption;
    const Rect pill = caption.transform().parent()->gameObject().GetComponent<RectTransform>()->rect();
    auto check = [&](const char* step) {
        // Measure gets a whole-number size, so the font size is rounded rather than cut: 31.6 is
        // measured at 32.
        const float width = font->Measure(caption.text(), int(std::lround(caption.fontSize()))).x;
        // Each round end takes half the height, so a pill of 400 by 80 leaves 320 for the text.
        EXPECT_LE(width, pill.width - pill.height) << step << ": '" << caption.text() << "'";
    };
    for (auto show : {&GuideScreen::ShowOpenBoxGuide, &GuideScreen::ShowSelectBasketGuide,
                      &GuideScreen::ShowPlaceObjectGuide, &GuideScreen::ShowClickUndoGuide,
                      &GuideScreen::ShowScrollBasketListGuide}) {
        (g->*show)();
        check(g->CurrentHint().c_str());
    }
    g->m_hasClickUndo = true;  // erasing: the place step asks to take a good back
    g->ShowPlaceObjectGuide();
    // Labelled by hand, since the hint name would not tell this caption from the ordinary place
    // step.
    check("erase");
}

}  // namespace
}  // namespace pw::test
