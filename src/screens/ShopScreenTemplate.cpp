// The skin shop's templates: the screen (title, balance, preview, page tabs, two pages of cells,
// the unlock and coin offers, close) and the fridge picture its cells and preview show; and the
// canvas of the shop's own scene.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/EventSystem.h"
#include "screens/ScreenTemplates.h"
#include "screens/ShopPage.h"
#include "screens/ShopScreen.h"
#include "screens/ShopTab.h"
#include "screens/SkinPicture.h"
#include "screens/UIButtonAudioRegister.h"
#include "screens/UIShopItem.h"
#include "screens/UIStyle.h"

namespace pw {

namespace {

using S = UIStyle;

// Two pages of 4 by 2 cells hold 16 skins, ids 0 to 15. Changing the columns or rows changes which
// skins exist in the shop and where they sit.
constexpr int kPages = 2;
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr glm::vec2 kCellSize{220, 280};
constexpr float kCellGap = 24;
constexpr Color kBackdrop{0.42f, 0.56f, 0.96f, 1};
constexpr Color kSelect = S::Green;
constexpr Color kHighlight = S::Gold;
constexpr Color kLocked{0.72f, 0.75f, 0.82f, 1};

constexpr const char* kIconClose = "\u2715";  // ✕
constexpr const char* kIconPlay = "\u25B6";   // ▶

// One cell standing for skin `skinId`, its top-left corner at `topLeft` from the page's.
UIShopItem* BuildCell(UIBuilder page, int skinId, glm::vec2 topLeft) {
    // The cell's own image is clear: it is only the touch area.
    UIBuilder cell = page.Child("Cell" + std::to_string(skinId))
                         .At({0, 1}, topLeft, kCellSize)
                         .Image(Color{0, 0, 0, 0})
                         .Button();
    // The id is set on the component before the cell is handed out; the shop compares it with the
    // stored skin and uses it for the unlock.
    auto* item = cell.Add<UIShopItem>();
    item->SkinId = skinId;
    cell.OnClick(item, &UIShopItem::OnClick);
    // Negative insets make the frame 14 units larger than the cell on each side. The face is added
    // later and covers its middle, so only a rim shows. It reaches past the selection frame's 8
    // units, so a highlight stays visible around a selected cell.
    item->RandomFrame = cell.Child("RandomFrame")
                            .Stretch(-14, -14, -14, -14)
                            .Image(kHighlight, UIShape::RoundedRect, 40)
                            .Raycast(false)
                            .Active(false)
                            .go();
    // None of the cell's pictures takes raycasts, which leaves the clear image on the cell itself
    // to receive the touch.
    item->SelectFrame = cell.Child("SelectFrame")
                            .Stretch(-8, -8, -8, -8)
                            .Image(kSelect, UIShape::RoundedRect, 36)
                            .Raycast(false)
                            .Active(false)
                            .go();
    cell.Child("Face").Stretch().Image(S::Face, UIShape::RoundedRect, 30).Raycast(false);
    // The same insets as the lock picture below, so the lock covers exactly the area of the skin's
    // picture.
    item->Icon = ScreenTemplates::DrawSkinPicture(cell.Child("Icon").Stretch(50, 40, 50, 40));
    UIBuilder lock = cell.Child("LockPic").Stretch(50, 40, 50, 40);
    lock.Child("Shape").Stretch().Image(kLocked, UIShape::RoundedRect, 22).Raycast(false);
    lock.Child("Mark").Stretch().Text("?", 110, S::White).Shadow(S::Shadow, {0, 4});
    item->LockPic = lock.Active(false).go();
    return item;
}

}  // namespace

// Cabinet, door, seam and handles, each an image painted by the SkinPicture.
SkinPicture* ScreenTemplates::DrawSkinPicture(UIBuilder parent) {
    auto* pic = parent.Add<SkinPicture>();
    // Places a part by fractions of the parent, with no fixed size, so the fridge keeps its layout
    // in a small cell and in the large preview alike.
    auto part = [&](const char* name, glm::vec2 min, glm::vec2 max, UIShape shape, float radius) {
        return parent.Child(name)
            .Anchors(min, max)
            .Size({0, 0})
            .Image(S::White, shape, radius)
            .Raycast(false)
            .image();
    };
    // No pointer to the shadow is kept in the SkinPicture, so its colour is set here. It ends 4%
    // further right than the body and 2% below it.
    part("Shadow", {0.04f, -0.02f}, {1.0f, 0.97f}, UIShape::RoundedRect, 22)->SetColor(Color{0, 0, 0, 0.18f});
    pic->Body = part("Body", {0, 0}, {0.96f, 1}, UIShape::RoundedRect, 22);
    pic->Door = part("Door", {0.07f, 0.04f}, {0.89f, 0.96f}, UIShape::RoundedRect, 14);
    // The seam splits the door at about two thirds of its height: the freezer handle (0.74 to 0.9)
    // lies above it, the other handle (0.3 to 0.6) below.
    pic->Seam = part("Seam", {0.07f, 0.665f}, {0.89f, 0.685f}, UIShape::Rect, 0);
    pic->FreezerHandle = part("FreezerHandle", {0.74f, 0.74f}, {0.8f, 0.9f}, UIShape::Pill, 0);
    pic->Handle = part("Handle", {0.74f, 0.3f}, {0.8f, 0.6f}, UIShape::Pill, 0);
    return pic;
}

// The root stretches, so an instance takes the size of the holder it is put in.
std::unique_ptr<GameObject> ScreenTemplates::BuildSkinPicture() {
    auto proto = GameObject::CreateDetached(kSkinPicture);
    UIBuilder root(proto.get());
    root.Stretch();
    DrawSkinPicture(root);
    return proto;
}

// Builds the tree from back to front, since later children cover earlier ones; the touch mask
// therefore comes last, over all the controls. The references stored in the ShopScreen point into
// this prototype, and RemapRefs moves them to each clone.
std::unique_ptr<GameObject> ScreenTemplates::BuildShopScreen() {
    auto proto = GameObject::CreateDetached(kShopScreen);
    UIBuilder root(proto.get());
    root.Stretch().Image(kBackdrop);
    auto* shop = root.Add<ShopScreen>();
    root.Add<UIButtonAudioRegister>();  // its buttons click like every other screen's
    shop->RandomIntervalCurve = {{0, 0}, {0.6f, 0.25f}, {1, 1}};  // quick at first, then settling
    // The picture template has to be registered before this runs. Otherwise PreviewPrefab stays
    // empty and the preview shows only the skin's name.
    if (const GameObject* pic = Engine::Get().templates().Find(kSkinPicture))
        shop->PreviewPrefab = pic->GetComponent<SkinPicture>();

    // The shop's content inside the safe part above the banner; it needs the whole reference height.
    UIBuilder frame = S::SafeFrame(root, 1920);

    // Top: close, title, balance.
    S::IconButton(frame, "BtnClose", {0, 1}, {110, -110}, 130, S::Face, kIconClose, S::Ink)
        .OnClick(shop, &ShopScreen::OnClickClose);
    frame.Child("Title")
        .At({0.5f, 1}, {0, -50}, {600, 120})
        .Text("SKINS", 96, S::White)
        .Shadow(S::Shadow, {0, 6});
    shop->CoinText = S::CoinBalance(frame, {1, 1}, {-40, -60});

    // The preview of the skin in use, with its name.
    UIBuilder stage = frame.Child("Preview").At({0.5f, 1}, {0, -220}, {560, 600});
    stage.Child("Base")
        .Stretch(0, -14, 0, 14)
        .Image(S::Darker(S::Face, 0.8f), UIShape::RoundedRect, 60)
        .Raycast(false);
    stage.Child("Face").Stretch().Image(S::Face, UIShape::RoundedRect, 60).Raycast(false);
    stage.Child("Floor")
        .At({0.5f, 0}, {0, 70}, {380, 40})
        .Image(Color{0, 0, 0, 0.12f}, UIShape::Circle)
        .Raycast(false);
    // An empty holder of its own, apart from the base, face and floor, because ShowPreview
    // destroys all children of a holder. The insets leave 260 by 450 units of the 560 by 600
    // stage.
    shop->ModelParents.push_back(stage.Child("ModelParent").Stretch(150, 80, 150, 70).go());
    // Empty until ShowPreview writes the name.
    shop->SkinName = frame.Child("SkinName")
                         .At({0.5f, 1}, {0, -845}, {800, 80})
                         .Text("", 58, S::White)
                         .Shadow(S::Shadow, {0, 4})
                         .go()
                         ->GetComponent<Text>();

    // Page tabs.
    for (int p = 0; p < kPages; ++p) {
        // Centres the row of tabs at a spacing of 260: with two pages the offsets are -130 and
        // 130, which leaves 30 units between tabs 230 wide.
        UIBuilder tab = S::PillButton(frame, "Tab" + std::to_string(p + 1), {0.5f, 1},
                                      {(p - (kPages - 1) * 0.5f) * 260, -990}, {230, 96}, S::Purple,
                                      "PAGE " + std::to_string(p + 1), 42);
        auto* t = tab.Add<ShopTab>();
        // Must match the page's position in Pages, since SetPage compares it with the current
        // index.
        t->Index = p;
        tab.OnClick(t, &ShopTab::OnClick);
    }

    // The random-unlock controls (shared by the pages) and the coin offer.
    UIBuilder coinBuy =
        S::PillButton(frame, "BtnCoinUnlock", {0.5f, 0}, {-350, 130}, {320, 130}, S::Orange, "5000", 56)
            .OnClick(shop, &ShopScreen::OnClickMoneyUnlockRandom);
    coinBuy.Child("Coin").At({0, 0.5f}, {24, 6}, {50, 50}).Image(S::Gold, UIShape::Circle).Raycast(false);
    // Kept so that the shop can disable the button when the balance is below the price.
    shop->CoinBuyButton = coinBuy.button();
    UIBuilder videoBuy = S::PillButton(frame, "BtnVideoUnlock", {0.5f, 0}, {0, 130}, {320, 130}, S::Green,
                                       std::string("FREE ") + kIconPlay, 52)
                             .OnClick(shop, &ShopScreen::OnClickVideoUnlockRandom);
    // Not among the pages' Buttons, so this offer stays visible when a page has nothing left to
    // unlock. The amounts on the buttons are plain text and have to be changed together with
    // kVideoCoins and kUnlockPrice.
    S::PillButton(frame, "BtnVideoCoins", {0.5f, 0}, {350, 130}, {320, 130}, S::Blue,
                  std::string("+500 ") + kIconPlay, 52)
        .OnClick(shop, &ShopScreen::OnClickVideoMoney);
    frame.Child("UnlockHint")
        .At({0.5f, 0}, {-175, 205}, {700, 56})
        .Text("UNLOCK A RANDOM SKIN", 38, S::White)
        .Shadow(S::Shadow, {0, 3});

    // Pages of cells: skin ids run on from page to page.
    const float gridWidth = kColumns * kCellSize.x + (kColumns - 1) * kCellGap;
    // Gaps lie only between cells: 2 * 280 + 24 = 584 high, and by the same rule 4 * 220 + 3 * 24
    // = 952 wide.
    const float gridHeight = kRows * kCellSize.y + (kRows - 1) * kCellGap;
    for (int p = 0; p < kPages; ++p) {
        UIBuilder page =
            frame.Child("Page" + std::to_string(p + 1)).At({0.5f, 1}, {0, -1065}, {gridWidth, gridHeight});
        auto* sp = page.Add<ShopPage>();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Counts along the rows, then down, then on to the next page: page 1, row 1,
                // column 2 (all from 0) gives (1 * 2 + 1) * 4 + 2 = 14.
                const int id = (p * kRows + r) * kColumns + c;
                // Down is negative, so that same cell starts at 2 * 244 = 488 and -304.
                const glm::vec2 topLeft{c * (kCellSize.x + kCellGap), -r * (kCellSize.y + kCellGap)};
                sp->ShopItems.emplace_back(BuildCell(page, id, topLeft));
            }
        // Both pages list the same two buttons, so RefreshPage sets them for whichever page is
        // current.
        sp->Buttons = {coinBuy.go(), videoBuy.go()};
        shop->Pages.push_back(page.go());
        shop->ShopPages.push_back(sp);
        // Agrees with the shop's initial page index of 0.
        page.Active(p == 0);
    }

    // Over everything while a random unlock runs.
    shop->TouchMask = root.Child("TouchMask").Stretch().Image(Color{0, 0, 0, 0}).Active(false).go();
    return proto;
}

// Registers first, because the lookup below is dereferenced without a check and needs the shop
// template to be there.
ShopScreen* ScreenTemplates::BuildShopCanvas() {
    Templates& templates = Engine::Get().templates();
    Register(templates);
    UIBuilder root = UIBuilder::Canvas("ShopCanvas");
    // The canvas stays inactive while the screen is attached and named, and is switched on once
    // everything is in place.
    root.Active(false);
    root.Add<EventSystem>();
    GameObject* screen = Instantiate(*templates.Find(kShopScreen), &root.transform());
    screen->SetName("ShopScreen");
    root.Active(true);
    return screen->GetComponent<ShopScreen>();
}

}  // namespace pw
