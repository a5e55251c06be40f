// The level-complete screen's template: title and stars, the progress bar, the ranking panel, the
// multiplier bar with its pointer, the reward, the video and continue buttons, the coin counter
// and the coin fly effect.
#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/CoinFly.h"
#include "screens/CoinUI.h"
#include "screens/RewardPointer.h"
#include "screens/ScreenTemplates.h"
#include "screens/SuccScreen.h"
#include "screens/UIRank.h"
#include "screens/UIRankYou.h"
#include "screens/UIStyle.h"

namespace pw {
namespace {

using S = UIStyle;

constexpr const char* kIconPlay = "\u25B6";  // ▶
// Rows are 66 high on a pitch of 76, which leaves 10 units between them.
constexpr float kRowWidth = 780, kRowHeight = 66, kPanelWidth = 860;
// Two rivals above the player's row and two below; the spares come in at the top while it climbs.
constexpr std::array<int, 4> kRivalSlots{2, 1, -1, -2};
// The five visible rows are the four rival slots plus the player's. RankingScroll takes a spare
// before it gives the lowest row back, so at least one spare is needed to bring in a new row.
constexpr int kVisibleRows = 5, kSpareRows = 3;

// The rivals' names, picked by rank number.
const char* const kNames[] = {"Mia",   "Kenji", "Lucas", "Amara", "Noah",  "Sofia", "Ivan",  "Leila",
                              "Mateo", "Yuki",  "Omar",  "Elena", "Arjun", "Chloe", "Diego", "Hana",
                              "Felix", "Zara",  "Tomas", "Nadia", "Emil",  "Priya", "Jonas", "Ines"};
// Flag colours, drawn as rounded tiles.
constexpr Color kFlags[] = {{0.86f, 0.16f, 0.2f, 1}, {0.12f, 0.36f, 0.8f, 1}, {0.1f, 0.62f, 0.32f, 1},
                            {0.98f, 0.78f, 0.1f, 1}, {0.95f, 0.45f, 0.1f, 1}, {0.55f, 0.25f, 0.75f, 1},
                            {0.1f, 0.65f, 0.75f, 1}, {0.9f, 0.9f, 0.92f, 1}};
// Colours of the multiplier zones by reward index (x2, x3, x4, x5, ...).
constexpr Color kZoneColors[] = {
    {0.36f, 0.62f, 0.98f, 1}, {0.3f, 0.78f, 0.4f, 1}, {1.0f, 0.6f, 0.2f, 1}, {0.95f, 0.3f, 0.35f, 1}};

// Both anchors sit at one point, so size is absolute and centre is the offset from that point to
// the label's middle, whatever the anchor. At differs in that it also pivots on the anchor.
UIBuilder Label(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre, glm::vec2 size,
                std::string text, float fontSize, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    return parent.Child(std::move(name))
        .Anchors(anchor, anchor)
        .Pivot({0.5f, 0.5f})
        .Pos(centre)
        .Size(size)
        .Text(std::move(text), fontSize, color, align);
}

// Builds one rival row at height y from the middle of `rows`. Its texts are placeholders until the
// screen calls SetRank and SetRankData. A spare row's y does not matter, as RankingScroll
// positions it before showing it.
UIRank* RivalRow(UIBuilder rows, int index, float y, bool shown) {
    UIBuilder row = rows.Child("Rank" + std::to_string(index))
                        .At({0.5f, 0.5f}, {0, y}, {kRowWidth, kRowHeight})
                        .Image(Color{0.93f, 0.94f, 0.98f, 1}, UIShape::RoundedRect, 18)
                        .Raycast(false)
                        .Group(1)
                        .Active(shown);
    auto* r = row.Add<UIRank>();
    r->Group = row.go()->GetComponent<CanvasGroup>();
    r->RankText =
        Label(row, "RankText", {0, 0.5f}, {90, 0}, {170, 60}, "#0", 40, S::Ink).go()->GetComponent<Text>();
    r->FlagImage = row.Child("Flag")
                       .At({0, 0.5f}, {196, 0}, {66, 44})  // its left edge: At pivots on the anchor
                       .Image(S::White, UIShape::RoundedRect, 8)
                       .Raycast(false)
                       .image();
    // The 24 has to match the number of entries in kNames. The label spans 306 to 626 from the
    // row's left edge, clear of the flag, which ends at 262.
    r->NameText = Label(row, "NameText", {0, 0.5f}, {466, 0}, {320, 60}, kNames[index % 24], 40, S::Ink,
                        TextAnchor::MiddleLeft)
                      .go()
                      ->GetComponent<Text>();
    r->RowRect = row.rect();
    return r;
}

// The lowest control, the continue button, is 110 high and placed 1655 below the top, so it ends
// within 1765. A control that reaches below 1800 needs a larger value here.
constexpr float kFitHeight = 1800;  // from the top bar's row to under NO, THANKS

}  // namespace

// Builds a detached prototype and hands its ownership to the caller. Parts are added from back to
// front: the dim, the frame with the controls, the coin effect and the touch mask. Each part the
// screen drives later is stored in ss as it is made. Stars beyond the thresholds in StarsProgress
// would stay empty, so starCount should match them.
std::unique_ptr<GameObject> ScreenTemplates::BuildSuccScreen(int starCount) {
    auto proto = GameObject::CreateDetached(kSuccScreen);
    UIBuilder root(proto.get());
    root.Stretch();
    auto* ss = root.Add<SuccScreen>();
    // Darker than other popups: the HUD stays up behind the result.
    root.Child("Dim").Stretch().Image(Color{0.03f, 0.05f, 0.12f, 0.86f});
    // Everything else inside the safe part above the banner.
    UIBuilder frame = S::SafeFrame(root, kFitHeight);

    // Title and stars.
    ss->LevelText = Label(frame, "LevelText", {0.5f, 1}, {0, -280}, {900, 150}, "LEVEL 1", 112, S::White)
                        .Shadow(S::Shadow, {0, 6})
                        .go()
                        ->GetComponent<Text>();
    Label(frame, "Complete", {0.5f, 1}, {0, -395}, {900, 100}, "COMPLETE!", 76, S::Gold)
        .Shadow(S::Shadow, {0, 5});
    // The order matters: Start picks index 1 for a reached star and 0 for the others.
    ss->StarSprites = {Sprite::Shape(UIShape::Star, S::StarEmpty), Sprite::Shape(UIShape::Star, S::Gold)};
    for (int i = 0; i < starCount; ++i) {
        // Centres the row of stars: three stand at -200, 0 and 200, four at -300, -100, 100 and
        // 300.
        const float x = (i - (starCount - 1) * 0.5f) * 200;
        // True only for the middle star of an odd count; with an even count no star is singled
        // out.
        const bool middle = 2 * i == starCount - 1;
        // At pivots on the top anchor, so y is the star's top edge. The middle star covers 460 to
        // 650 below the top and the side stars 490 to 640, which keeps them nearly level at the
        // bottom.
        UIBuilder star = frame.Child("Star" + std::to_string(i))
                             .At({0.5f, 1}, {x, middle ? -460.0f : -490.0f}, glm::vec2(middle ? 190 : 150))
                             .Image(S::White, ss->StarSprites[0])
                             .Raycast(false);
        ss->StarImages.push_back(star.image());
    }

    // Progress bar.
    UIBuilder track = frame.Child("Progress")
                          .At({0.5f, 1}, {0, -680}, {760, 64})
                          .Image(S::Panel, UIShape::Pill)
                          .Raycast(false);
    // The inset of 6 leaves a rim of the track visible. The fill starts empty and SetProgress
    // raises it.
    ss->ProgressBar = track.Child("ProgressBar")
                          .Stretch(6, 6, 6, 6)
                          .Image(S::Green, UIShape::Pill)
                          .Fill(Image::FillMethod::Horizontal, 0, 0)
                          .Raycast(false)
                          .image();
    ss->ProgressText = track.Child("ProgressText")
                           .Stretch()
                           .Text("0%", 44, S::White)
                           .Shadow(S::Shadow, {0, 3})
                           .go()
                           ->GetComponent<Text>();

    // Ranking: rival rows scroll down past the player's row, which stays in the middle slot.
    UIBuilder panel = frame.Child("Ranking")
                          .At({0.5f, 1}, {0, -760}, {kPanelWidth, kVisibleRows * SuccScreen::kRowPitch + 36})
                          .Image(S::Face, UIShape::RoundedRect, 40)
                          .Raycast(false);
    // ClipRanks uses this rect as the viewport for the rival rows. Its height is 5 * 76 + 36 = 416
    // units.
    ss->RankPanel = panel.rect();
    UIBuilder rows = panel.Child("Rows").Stretch();
    // Makes seven rows: four at 152, 76, -76 and -152, and three hidden spares. The offsets have
    // to be whole multiples of kRowPitch because SetupRanking derives each rank from them; slot 0
    // is left for the player.
    for (size_t i = 0; i < kRivalSlots.size() + kSpareRows; ++i) {
        const bool shown = i < kRivalSlots.size();
        const float y = shown ? float(kRivalSlots[i]) * SuccScreen::kRowPitch : 0;
        ss->UIRanks.push_back(RivalRow(rows, int(i), y, shown));
    }
    UIBuilder me = rows.Child("RankYou")
                       .At({0.5f, 0.5f}, {0, 0}, {kRowWidth + 30, kRowHeight + 12})
                       .Image(S::Gold, UIShape::RoundedRect, 22)
                       .Raycast(false);
    auto* you = me.Add<UIRankYou>();
    AnimClip big, normal;
    // The duration equals the time of the last scale key in both clips, so change them together.
    big.duration = normal.duration = 0.2f;
    // Grown as far as the panel allows: the climbing row stands out, yet stays inside it.
    constexpr float kBig = (kPanelWidth - 6) / (kRowWidth + 30);
    // kBig is 854 / 810, about 1.054, which leaves 3 units free on each side of the panel. The
    // second clip starts from kBig, where the first ends, so the row shrinks back without a jump.
    big.scale = {{0, 1}, {0.2f, kBig}};
    normal.scale = {{0, kBig}, {0.2f, 1}};
    me.Anim("Big", big).Anim("Default", normal);
    you->Ani = me.go()->GetComponent<Animator>();
    you->RankText =
        Label(me, "RankText", {0, 0.5f}, {100, 0}, {190, 64}, "#0", 44, S::Ink).go()->GetComponent<Text>();
    Label(me, "NameText", {0, 0.5f}, {330, 0}, {220, 64}, "YOU", 44, S::Ink, TextAnchor::MiddleLeft);
    you->CoinText =
        Label(me, "CoinText", {1, 0.5f}, {-140, 0}, {250, 64}, "$0.00", 44, S::Ink, TextAnchor::MiddleRight)
            .go()
            ->GetComponent<Text>();
    you->RowRect = me.rect();
    ss->UIRankYou = you;
    for (const Color& c : kFlags) ss->FlagSprites.push_back(Sprite::Shape(UIShape::RoundedRect, c, 8));
    for (const char* n : kNames) ss->RankNames.emplace_back(n);

    // Multiplier bar: x2 x3 x5 x3 x2, the pointer sweeping over it.
    UIBuilder bar = frame.Child("RewardBar").At({0.5f, 1}, {0, -1195}, {800, 90});
    auto* pointer = bar.Add<RewardPointer>();
    pointer->Bar = bar.rect();
    pointer->Screen = ss;
    ss->PointerAni = pointer;
    // These are reward indexes, not multipliers: Multiplier turns 0, 1 and 3 into x2, x3 and x5.
    // Index 2, which would be x4, is not on this bar.
    const std::array<int, 5> zones{0, 1, 3, 1, 0};
    for (size_t i = 0; i < zones.size(); ++i) {
        // Five zones share 800 units at 160 each, so their centres fall at 80, 240, 400, 560 and
        // 720. Each is drawn 8 narrower to leave a gap.
        const float w = 800.0f / zones.size();
        UIBuilder z = bar.Child("Zone" + std::to_string(i))
                          .Anchors({0, 0.5f}, {0, 0.5f})
                          .Pivot({0.5f, 0.5f})
                          .Pos({w * (i + 0.5f), 0})
                          .Size({w - 8, 80})
                          .Image(kZoneColors[std::min<size_t>(zones[i], 3)], UIShape::RoundedRect, 20)
                          .Raycast(false);
        // The label uses the same Multiplier as the payout, so the two cannot disagree.
        z.Child("Label")
            .Stretch()
            .Text("x" + std::to_string(SuccScreen::Multiplier(zones[i])), 46, S::White)
            .Shadow(S::Shadow, {0, 3});
        pointer->Zones.push_back(zones[i]);
    }
    UIBuilder mark =
        bar.Child("Mark").At({0.5f, 0.5f}, {0, 0}, {26, 130}).Image(S::White, UIShape::Pill).Raycast(false);
    mark.Child("Tip").At({0.5f, 1}, {0, 14}, {50, 50}).Image(S::White, UIShape::Circle).Raycast(false);
    pointer->Mark = mark.rect();
    // DisableButtons hides this object once the reward is taken, and the tip goes with it as its
    // child.
    ss->PointerObjects.push_back(mark.go());

    // Reward and buttons, clear of the banner along the bottom edge.
    ss->RewardCointText =
        Label(frame, "RewardCointText", {0.5f, 1}, {-70, -1350}, {420, 110}, "$0.00", 92, S::Gold)
            .Shadow(S::Shadow, {0, 5})
            .go()
            ->GetComponent<Text>();
    ss->MutliText = Label(frame, "MutliText", {0.5f, 1}, {210, -1350}, {200, 110}, "x2", 80, S::Orange)
                        .Shadow(S::Shadow, {0, 5})
                        .go()
                        ->GetComponent<Text>();
    ss->BtnVideo = S::PillButton(frame, "BtnVideo", {0.5f, 1}, {0, -1495}, {620, 160}, S::Green,
                                 std::string(kIconPlay) + "  CLAIM", 70)
                       .OnClick(ss, &SuccScreen::ClickVideo)
                       .button();
    ss->BtnContinue = S::PillButton(frame, "BtnContinue", {0.5f, 1}, {0, -1655}, {440, 110}, S::Face,
                                    "NO, THANKS", 48, S::Ink)
                          .OnClick(ss, &SuccScreen::ClickNextLevel)
                          .Active(false)  // revealed after a moment (ShowContinue)
                          .button();

    // The counter comes first because the coin effect is built with it. The effect itself hangs
    // under root, outside the frame.
    CoinUI* counter = BuildCoinCounter(frame, {1, 1}, {-200, -110});
    ss->FlyCoins = BuildCoinFly(root, counter);
    // This event carries the sequence on after the coin flight: CoinFlyEnd starts the ranking
    // scroll, which ends by leaving the screen.
    ss->FlyCoins->onCoinFlyEnd.AddListener(ss, &SuccScreen::CoinFlyEnd);
    // Added after the frame so that it comes later in child order than the controls it has to
    // block. Start hides it, and it is shown again while coins fly or the screen is leaving.
    ss->TouchMask = BuildTouchMask(root);
    return proto;
}

}  // namespace pw
