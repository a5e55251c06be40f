/*
 * Runs the level-complete screen from its first frame to the start of the next level. Start works
 * out m_cents and fills the rank lists, which the coin flight and the ranking scroll read later. A
 * granted video leads through the coin flight to CoinFlyEnd, RankingScroll and DoNext, while the
 * continue button goes to DoNext directly. DoNext tells the two apart by m_watchedVideo, and both
 * end in NextLevel, which acts only once. m_usedRanks stays ordered from lowest row to highest,
 * and both the search for the rival to pass and the recycling depend on it.
 */
#include "screens/SuccScreen.h"
#include "screens/InterstitialOnNext.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "framework/CUtils.h"
#include "framework/IntAttrValue.h"
#include "framework/RandomTools.h"
#include "framework/TransformExtension.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CoinFly.h"
#include "screens/CoinReward.h"
#include "screens/Dollars.h"
#include "screens/GameScreen.h"
#include "screens/RewardPointer.h"
#include "screens/UIManager.h"
#include "screens/UIRank.h"
#include "screens/UIRankYou.h"

namespace pw {
namespace {

constexpr const char* kRankKey = "MoneyRank";
constexpr const char* kRankCentsKey = "MoneyRankCents";

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 1; }

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

// Moves `rt` under `parent` keeping where it stands on the canvas.
void ReparentKeepingPlace(RectTransform& rt, Transform* parent) {
    // The canvas centre is measured before and after the move, and the difference is added to the
    // anchored position. That cancels the jump as long as the new parent is neither scaled nor
    // rotated against the canvas.
    const glm::vec2 before = rt.CanvasRect().center();
    rt.transform().SetParent(parent, false);
    const glm::vec2 after = rt.CanvasRect().center();
    rt.SetAnchoredPosition(rt.anchoredPosition() + (before - after));
}

// Canvas height, not anchored height: RankingScroll moves the player's row to another parent,
// after which its anchored position no longer compares with the rivals'.
float CanvasY(const Component* c) {
    const RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->CanvasRect().center().y : 0;
}

float AnchoredY(const Ref<UIRank>& r) {
    const RectTransform* rt = r ? r->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition().y : 0;
}

}  // namespace

int SuccScreen::LevelCents(int placed, const GameConfig& c) {
    // The sum is clamped before the cast back to int. With a base of 100, 5 per good and a cap of
    // 300, 20 goods give 200 and 60 goods give 300; a negative count pays the base alone.
    const long cents =
        static_cast<long>(c.LevelCentsBase) + static_cast<long>(c.LevelCentsPerGood) * std::max(0, placed);
    return static_cast<int>(std::clamp<long>(cents, 0, c.LevelCentsMax));
}

int SuccScreen::Multiplier(int index) { return std::max(1, index + 2); }

std::pair<int, int> SuccScreen::LoadRanking(const GameConfig& c) {
    // The default -1 marks a value not stored yet, as neither a rank nor an amount can be -1. The
    // two are checked separately, and 0 cents counts as stored while rank 0 does not.
    IntAttrValue rank(kRankKey, -1), cents(kRankCentsKey, -1);
    rank.Init();
    cents.Init();
    return {rank.Value() >= 1 ? rank.Value() : c.RankStart,
            cents.Value() >= 0 ? cents.Value() : c.RankStartCents};
}

void SuccScreen::SaveRanking(int rank, int cents) {
    IntAttrValue r(kRankKey, -1), c(kRankCentsKey, -1);
    r.SetValue(rank);
    c.SetValue(cents);
}

// m_usedRanks and m_unusedRanks are left out because SetupRanking rebuilds them from UIRanks when
// the screen starts. A new Ref field set on the template needs a line here.
void SuccScreen::RemapRefs(const CloneMap& map) {
    map.Remap(LevelText);
    for (auto& s : StarImages) map.Remap(s);
    map.Remap(ProgressBar);
    map.Remap(ProgressText);
    map.Remap(RewardCointText);
    map.Remap(FlyCoins);
    map.Remap(TouchMask);
    map.Remap(BtnContinue);
    map.Remap(BtnVideo);
    for (auto& o : PointerObjects) map.Remap(o);
    map.Remap(UIRankYou);
    for (auto& r : UIRanks) map.Remap(r);
    map.Remap(RankPanel);
    map.Remap(PointerAni);
    map.Remap(MutliText);
}

void SuccScreen::Start() {
    const GameConfig& config = GamePlay::Config();
    if (Text* t = LevelText.get()) t->SetText("LEVEL " + std::to_string(CurrentLevel()));
    SetProgress(0);
    LevelManager* lm = LevelManager::Instance;
    const float target = lm ? lm->GetProgress() : 0;
    Ref<SuccScreen> self(this);
    Tween::Float([self] { return self ? self->m_progress : 0.0f; },
                 [self](float v) {
                     if (SuccScreen* s = self.get()) s->SetProgress(v);
                 },
                 target, FillDura, this)
        .SetDelay(FillDelay);
    // Stars are judged by the final target, so they light at once while the bar still waits to
    // fill. A star without a threshold in StarsProgress stays empty.
    for (size_t i = 0; i < StarImages.size(); ++i) {
        const bool full = i < config.StarsProgress.size() && target >= config.StarsProgress[i];
        if (Image* img = StarImages[i].get()) img->SetSprite(StarSprites[full ? 1 : 0]);
    }
    SetShown(TouchMask, false);
    // The HUD's progress bar would show through the dim behind the title; its stars are these.
    if (UIManager* ui = UIManager::Instance)
        if (GameScreen* hud = ui->GameScreen.get()) SetShown(hud->ProgressObj, false);

    m_cents = LevelCents(lm ? lm->CompletedCount : 0, config);
    RefreshRewardText();
    SetupRanking();
    if (Button* b = BtnContinue.get()) b->gameObject().SetActive(false);
    Invoke("ShowContinue", ContinueDelay, [this] { ShowContinue(); });
}

void SuccScreen::SetupRanking() {
    ::pw::UIRankYou* you = UIRankYou.get();
    if (!you) return;
    const auto [rank, cents] = LoadRanking(GamePlay::Config());
    you->SetRank(rank);
    you->SetMoney(cents);
    m_usedRanks.clear();
    m_unusedRanks.clear();
    for (const Ref<UIRank>& r : UIRanks)
        if (r) (r->gameObject().activeSelf() ? m_usedRanks : m_unusedRanks).push_back(r);
    // Lowest first, whatever order the template built them in: RankingScroll recycles from the
    // front and finds the topmost row at the back.
    std::stable_sort(m_usedRanks.begin(), m_usedRanks.end(),
                     [](const Ref<UIRank>& a, const Ref<UIRank>& b) { return AnchoredY(a) < AnchoredY(b); });
    // The rival level with the player's row is the player's own rank; ranks fall by one per row up.
    const float youY =
        you->GetComponent<RectTransform>() ? you->GetComponent<RectTransform>()->anchoredPosition().y : 0;
    for (const Ref<UIRank>& r : m_usedRanks) {
        // Rounding absorbs small float errors in the positions. A row at 152 with the player at 0
        // is 152 / 76 = 2 rows up, so for a player ranked 50 it gets 48; a row at -76 gets 51.
        const int up = static_cast<int>(std::lround((AnchoredY(r) - youY) / kRowPitch));
        r->SetRank(rank - up);
        SetRankData(*r);
        // Near first place some slots have no rival. Their rows are hidden but stay in
        // m_usedRanks, so the scroll still finds an evenly spaced list.
        if (r->Rank < 1) r->gameObject().SetActive(false);
    }
    ClipRanks();
}

void SuccScreen::ClipRanks() {
    const RectTransform* panel = RankPanel.get();
    if (!panel) return;
    const Rect viewport = panel->CanvasRect();
    for (const Ref<UIRank>& r : m_usedRanks)
        if (r) r->FitIn(viewport, kRowFade);
}

void SuccScreen::SetProgress(float pg) {
    m_progress = pg;
    // The cast cuts instead of rounding, so 0.996 shows as 99%.
    if (Text* t = ProgressText.get()) t->SetText(std::to_string(static_cast<int>(pg * 100)) + "%");
    if (Image* bar = ProgressBar.get()) bar->SetFillAmount(pg);
}

void SuccScreen::OnRewardPointEvent(int i) {
    CurrentRewardIndex = i;
    RefreshRewardText();
}

void SuccScreen::RefreshRewardText() {
    const int multiplier = Multiplier(CurrentRewardIndex);
    if (Text* t = MutliText.get()) t->SetText("x" + std::to_string(multiplier));
    if (Text* t = RewardCointText.get()) t->SetText(Dollars(multiplier * m_cents));
}

void SuccScreen::ShowContinue() {
    if (Button* b = BtnContinue.get()) b->gameObject().SetActive(true);
}

void SuccScreen::ClickVideo() {
    const int level = CurrentLevel();
    Ads* ads = Ads::Instance;
    if (ads && ads->IsRewardedVideoReady(AdPlacement::Coin)) {
        // The answer can come well after the tap, so the callback holds a Ref and stops if the
        // screen is gone. Without a granted reward it changes nothing, and the buttons stay
        // usable.
        Ref<SuccScreen> self(this);
        Ads::ShowRewarded(AdPlacement::Coin, Ads::MarkLevel::Always, level,
                          [self](bool isReqSucc, bool isRewarded, Advertiser) {
                              SuccScreen* s = self.get();
                              if (!s || !isReqSucc || !isRewarded) return;
                              s->DisableButtons();
                              // DoNext reads this at the end of the ranking scroll to go on
                              // without an interstitial.
                              s->m_watchedVideo = true;
                              SetShown(s->TouchMask, true);
                              if (CoinFly* fly = s->FlyCoins.get()) fly->FlyCoin(s->GetRewardCoin());
                              if (RewardPointer* p = s->PointerAni.get()) p->SetEnabled(false);
                          });
    }
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_CoinReward_Click(CurrentLevel());
}

void SuccScreen::DisableButtons() {
    for (const Ref<GameObject>& o : PointerObjects) SetShown(o, false);
    if (Button* b = BtnVideo.get()) b->SetInteractable(false);
    if (Button* b = BtnContinue.get()) b->SetInteractable(false);
    if (RewardPointer* p = PointerAni.get()) {
        std::vector<Image*> images;
        p->gameObject().GetComponentsInChildren<Image>(images, true);
        for (Image* img : images) CUtils::SetOpacity(*img, 0.5f);
        std::vector<Text*> texts;
        p->gameObject().GetComponentsInChildren<Text>(texts, true);
        for (Text* t : texts) {
            Color c = t->color();
            c.a = 0.5f;
            t->SetColor(c);
        }
    }
}

void SuccScreen::CoinFlyEnd() {
    // Lifting the mask does not bring the buttons back, since DisableButtons has already made them
    // non-interactable.
    SetShown(TouchMask, false);
    StartCoroutine(RankingScroll());
}

// Each pass spends one random step of the earned cents on climbing one place: a spare row enters
// at the top, the rivals slide down one pitch past the still player's row, and the lowest goes
// back to the spares. With 250 cents, steps of 100, 90 and 60 climb three places.
Routine SuccScreen::RankingScroll() {
    ::pw::UIRankYou* you = UIRankYou.get();
    if (!you) {
        DoNext();
        co_return;
    }
    if (auto* rt = you->GetComponent<RectTransform>())
        if (Transform* parent = you->transform().parent()) ReparentKeepingPlace(*rt, parent->parent());
    you->SetBig();
    int remaining = m_cents;
    while (remaining > 0) {
        const int step = std::min(Random::Range(80, 120), remaining);
        UIRank* top = m_usedRanks.empty() ? nullptr : m_usedRanks.back().get();
        // At the top of the ranking there is nobody left to overtake: the money still counts.
        if (!top || you->Rank <= 1) {
            you->SetMoney(you->Money + remaining);
            break;
        }
        // The new row goes one pitch above the current top with the next better rank, 47 above 48.
        // Without a spare the pass goes on with the rows there are.
        if (UIRank* row = GetUIRank()) {
            if (auto* rt = row->GetComponent<RectTransform>())
                rt->SetAnchoredPosition(top->GetComponent<RectTransform>()->anchoredPosition() +
                                        glm::vec2(0, kRowPitch));
            row->Show();
            row->SetRank(top->Rank - 1);
            SetRankData(*row);
            // A row beyond first place is hidden yet still joins the list, because the end of each
            // pass takes one row off the front.
            if (row->Rank < 1) row->Hide();
            m_usedRanks.push_back(row);
        }
        // The rival just above is the one overtaken: it passes behind the player's row to the slot
        // below at twice the speed, and the two swap places as it crosses the middle, so every row's
        // number is its place at every moment and no two rows read the same.
        UIRank* passed = nullptr;
        // The list runs upwards, so the first row found above the player is the nearest one.
        const float youY = CanvasY(you);
        for (const Ref<UIRank>& r : m_usedRanks)
            if (r && CanvasY(r.get()) > youY) {
                passed = r.get();
                break;
            }
        bool swapped = false;
        float distance = kRowPitch;
        while (std::abs(distance) > 0.00001f) {
            // Capping the move at the distance left makes the rows travel 76 units in total,
            // however long a frame takes. At 64 units per second one place takes about 1.2
            // seconds.
            const float move = std::min(ScrollSpeed * Time::deltaTime(), distance);
            distance -= move;
            for (const Ref<UIRank>& r : m_usedRanks)
                if (r)
                    TransformExtension::SetAnchoredPosYOffset(r->transform(),
                                                              r.get() == passed ? -2 * move : -move);
            if (!swapped && passed && CanvasY(passed) <= youY) {
                // With the player at 50 and the rival at 49, the numbers become 49 and 50.
                // SetRankData is not called here, so the overtaken rival keeps its name and flag.
                passed->SetRank(passed->Rank + 1);
                you->SetRank(you->Rank - 1);
                swapped = true;
            }
            ClipRanks();
            co_await Wait::NextFrame();
        }
        // With no rival to cross, the step still wins its place.
        if (!swapped) you->SetRank(you->Rank - 1);
        you->SetMoney(you->Money + step);
        if (!m_usedRanks.empty()) {
            UIRank* lowest = m_usedRanks.front().get();
            RecycleUIRank(lowest);
            if (lowest) lowest->Hide();
        }
        remaining -= step;
        SaveRanking(you->Rank, you->Money);
    }
    // Needed for the break above, which adds the remaining money without saving it.
    SaveRanking(you->Rank, you->Money);
    you->SetDefault();
    co_await Wait::Seconds(1);
    DoNext();
}

void SuccScreen::ClickNextLevel() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayButtonSound();
    m_watchedVideo = false;
    DoNext();
    SetShown(TouchMask, true);
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_ClickNext(CurrentLevel());
}

void SuccScreen::DoNext() {
    if (m_watchedVideo) {
        SetShown(TouchMask, true);
        NextLevel();
        return;
    }
    const int level = CurrentLevel();
    Ref<SuccScreen> self(this);
    InterstitialOnNext(level, [self] {
        if (SuccScreen* s = self.get()) s->NextLevel();
    });
}

void SuccScreen::NextLevel() {
    // The screen leaves once: a late ad answer after the next level started finds it gone anyway.
    if (m_leaving) return;
    m_leaving = true;
    GamePlay* gp = GamePlay::Instance;
    if (!gp) return;
    // The reward plays on by itself when it closes; refused (one already open), play goes on here.
    if (!CoinReward::IsDue(gp->CurrentLevel(), GamePlay::Config()) || !gp->ShowCoinReward()) gp->NextLevel();
}

int SuccScreen::GetCoin() const { return static_cast<int>(static_cast<float>(m_cents) / 10.0f); }

// Multiplying before dividing keeps the fraction: 125 cents at x3 give 375 / 10 = 37 coins, while
// 12 * 3 would give 36.
int SuccScreen::GetRewardCoin() const {
    const int product = Multiplier(CurrentRewardIndex) * m_cents;
    return static_cast<int>(static_cast<float>(product) / 10.0f);
}

UIRank* SuccScreen::GetUIRank() {
    if (m_unusedRanks.empty()) return nullptr;
    UIRank* r = m_unusedRanks.front().get();
    m_unusedRanks.erase(m_unusedRanks.begin());
    return r;
}

// Spares are used in turn: returned to the back here, taken from the front by GetUIRank. A null r
// only drops entries whose row no longer exists.
void SuccScreen::RecycleUIRank(UIRank* r) {
    std::erase_if(m_usedRanks, [r](const Ref<UIRank>& x) { return x.get() == r; });
    if (r) m_unusedRanks.push_back(r);
}

void SuccScreen::SetRankData(UIRank& ui) {
    // A flag is drawn once for each rank number and remembered, so a rank that is filled in again
    // gets the same flag.
    auto it = m_flagDict.find(ui.Rank);
    if (it == m_flagDict.end())
        it = m_flagDict.emplace(ui.Rank, RandomTools::PickRandomOne(FlagSprites)).first;
    if (Image* img = ui.FlagImage.get()) img->SetSprite(it->second);
    // Names follow the rank number, so a recycled row never repeats the name it had a moment ago.
    if (Text* t = ui.NameText.get(); t && !RankNames.empty()) {
        // Rank 50 with 24 names gives index 2. Adding n before the second remainder keeps ranks
        // below 1 in range: -1 gives 23.
        const size_t n = RankNames.size();
        t->SetText(RankNames[static_cast<size_t>(((ui.Rank % static_cast<int>(n)) + n) % n)]);
    }
}

}  // namespace pw
