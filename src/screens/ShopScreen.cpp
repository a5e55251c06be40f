/*
 * Runs the skin shop on the profile's coins and skin in use. Start collects the cells, opens page
 * 0 and follows the balance; after that, SetPage switches pages, while RefreshPage and
 * RefreshSelect bring the buttons, frames and preview in line with the profile. The coin and video
 * unlocks both go through BeginRandomUnlock, which raises the touch mask and starts the
 * RandomUnlock coroutine. That routine picks among the cells from GetShopItemsToUnlock, stores the
 * result and then updates the screen.
 */
#include "screens/ShopScreen.h"

#include <algorithm>

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "device/AudioManager.h"
#include "framework/RandomTools.h"
#include "gameplay/GamePlay.h"
#include "gameplay/SkinLook.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "screens/ShopPage.h"
#include "screens/ShopTab.h"
#include "screens/SkinPicture.h"
#include "screens/UIShopItem.h"

namespace pw {

namespace {

// Falls back to the profile's level, so the shop does not depend on a running game controller.
int CurrentLevel() {
    return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : Game::User().LevelNum();
}

void Sound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(name, 1);
}

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void ShopScreen::Start() {
    std::vector<UIShopItem*> cells;
    gameObject().GetComponentsInChildren<UIShopItem>(cells, true);
    m_items.assign(cells.begin(), cells.end());
    SetPage(0);
    RefreshSelect();
    Show(TouchMask, false);
    // Called once by hand so that the balance and the coin button are right before the first
    // change arrives.
    OnCoinValueChanged(Game::User().Coins.Value());
    Game::User().Coins.onChanged.Add(this, [this](const int& v) { OnCoinValueChanged(v); });
}

// The callback holds a bare pointer to this screen, so it must not outlive it.
void ShopScreen::OnDestroy() { Game::User().Coins.onChanged.Remove(this); }

ShopPage* ShopScreen::Page() const {
    if (m_pageIdx < 0 || m_pageIdx >= static_cast<int>(ShopPages.size())) return nullptr;
    return ShopPages[m_pageIdx].get();
}

// Pages and ShopPages are parallel lists: the same index must name a page's object in one and its
// component in the other.
void ShopScreen::SetPage(int idx) {
    if (idx < 0 || idx >= static_cast<int>(Pages.size())) {
        Log().error("shop: there is no page {} (the shop has {})", idx, Pages.size());
        return;
    }
    // Set before the refresh below, which finds its page through m_pageIdx.
    m_pageIdx = idx;
    for (size_t i = 0; i < Pages.size(); ++i) Show(Pages[i], static_cast<int>(i) == idx);
    std::vector<ShopTab*> tabs;
    gameObject().GetComponentsInChildren<ShopTab>(tabs, true);
    for (ShopTab* tab : tabs) tab->SetCurrent(tab->Index == idx);
    RefreshPage();
    RefreshSelect();
}

// Goes through the cells of every page, shown or not, so the mark is right when the player changes
// tabs. m_lastId remembers the previewed skin and starts at -1, so the first match draws the
// preview and later calls redraw it only for a different skin. If no cell has the stored id, the
// preview stays as it was.
void ShopScreen::RefreshSelect() {
    const int s = Game::User().CoinSkin.Value();
    for (const Ref<ShopPage>& page : ShopPages) {
        if (!page) continue;
        for (const Ref<UIShopItem>& ref : page->ShopItems) {
            UIShopItem* cell = ref.get();
            if (!cell) continue;
            cell->SetSelect(cell->Id() == s);
            if (cell->Id() == s && cell->Id() != m_lastId) {
                m_lastId = cell->Id();
                ShowPreview(m_lastId);
            }
        }
    }
}

// Destroys whatever the holders contain, so a holder must have no children besides the preview.
// Without a PreviewPrefab no picture is added, and an id unknown to SkinLook gives an empty name.
void ShopScreen::ShowPreview(int skinId) {
    for (const Ref<GameObject>& holder : ModelParents) {
        GameObject* h = holder.get();
        if (!h) continue;
        for (int i = 0; i < h->transform().childCount(); ++i)
            Destroy(&h->transform().GetChild(i)->gameObject());
        // The preview: a large picture of the fridge in the selected skin.
        if (const SkinPicture* proto = PreviewPrefab.get()) {
            GameObject* copy = Instantiate(proto->gameObject(), &h->transform());
            copy->GetComponent<SkinPicture>()->Show(skinId);
        }
    }
    if (Text* name = SkinName.get()) {
        const SkinLook* look = SkinLook::Find(skinId);
        name->SetText(look ? look->Name : std::string());
    }
}

// Locked cells that are held back at this level do not count, so a page with only those left hides
// its unlock buttons.
void ShopScreen::RefreshPage() {
    ShopPage* page = Page();
    if (!page) return;
    const bool any = !GetShopItemsToUnlock().empty();
    for (const Ref<GameObject>& b : page->Buttons) Show(b, any);
    for (const Ref<UIShopItem>& cell : page->ShopItems)
        if (UIShopItem* c = cell.get()) c->SetRandomFrame(false);
}

void ShopScreen::OnCoinValueChanged(int v) {
    // The same test as v >= kUnlockPrice: 4999 coins disable the button, 5000 enable it.
    if (Button* b = CoinBuyButton.get()) b->SetInteractable(v > kUnlockPrice - 1);
    if (Text* t = CoinText.get()) t->SetText(std::to_string(v));
}

std::vector<UIShopItem*> ShopScreen::GetShopItemsToUnlock() const {
    std::vector<UIShopItem*> out;
    const ShopPage* page = Page();
    if (!page) return out;
    const int level = CurrentLevel();
    for (const Ref<UIShopItem>& ref : page->ShopItems) {
        UIShopItem* cell = ref.get();
        if (!cell || cell->IsUnlock()) continue;
        // Both bounds are inclusive: skin 1 is left out at level 5 and can be won from level 6,
        // skin 14 from level 10.
        if (cell->Id() == kHeldBackSkinA && level <= kHeldBackLevelA) continue;
        if (cell->Id() == kHeldBackSkinB && level <= kHeldBackLevelB) continue;
        out.push_back(cell);
    }
    return out;
}

// A missing page, an empty page and cells that no longer exist count as unlocked, so a video
// starts no run for them.
bool ShopScreen::EveryCellOfPageUnlocked() const {
    const ShopPage* page = Page();
    if (!page) return true;
    return std::all_of(page->ShopItems.begin(), page->ShopItems.end(),
                       [](const Ref<UIShopItem>& c) { return !c.get() || c->IsUnlock(); });
}

void ShopScreen::OnClickSkinItem(UIShopItem* item) {
    if (!item || !item->IsUnlock()) return;
    IntAttrValue& inUse = Game::User().CoinSkin;
    if (inUse.Value() == item->Id()) return;
    // Stored first, because RefreshSelect reads the skin in use from the profile.
    inUse.SetValue(item->Id());
    RefreshSelect();
}

void ShopScreen::OnClickMoneyUnlockRandom() {
    // The coins are taken only when the winner is stored (RandomUnlock), so a click with nothing to
    // win, or a quit during the highlight, costs nothing.
    if (Game::User().Coins.Value() > kUnlockPrice - 1 && !GetShopItemsToUnlock().empty())
        BeginRandomUnlock(true);
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_Shop_CoinUnlock(CurrentLevel());
}

void ShopScreen::OnClickVideoUnlockRandom() {
    // The ad's result can arrive after the screen is destroyed; the handle then gives null and the
    // callback returns.
    Ref<ShopScreen> self(this);
    Ads::ShowRewarded(AdPlacement::ShopSkin, Ads::MarkLevel::Never, CurrentLevel(),
                      [self](bool isReqSucc, bool isRewarded, Advertiser) {
                          ShopScreen* shop = self.get();
                          if (!shop || !isReqSucc || !isRewarded) return;
                          if (!shop->EveryCellOfPageUnlocked()) shop->BeginRandomUnlock(false);
                      });
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_Shop_VideoUnlock(CurrentLevel());
}

void ShopScreen::OnClickVideoMoney() {
    // The callback uses nothing of the screen, so the coins are granted even if the shop has been
    // closed meanwhile. An open shop shows them through its balance listener.
    Ads::ShowRewarded(AdPlacement::ShopCoin, Ads::MarkLevel::Never, CurrentLevel(),
                      [](bool isReqSucc, bool isRewarded, Advertiser) {
                          if (!isReqSucc || !isRewarded) return;
                          IntAttrValue& coins = Game::User().Coins;
                          coins.SetValue(coins.Value() + kVideoCoins);
                      });
    if (GAWrapper* ga = GAWrapper::Instance) ga->PE_Shop_CoinGet(CurrentLevel());
}

void ShopScreen::OnClickClose() {
    // The flag is never cleared, so a second click cannot close the shop twice.
    if (m_closing) return;
    m_closing = true;
    // In the shop's own scene the game controller unloads the scene, and the screen with it.
    // Opened over the game instead (under the registry), the screen goes by itself.
    if (gameObject().scene() == &Engine::Get().scenes().dontDestroyScene()) Destroy(&gameObject());
    if (GamePlay::Instance) GamePlay::Instance->CloseSkinShop();
}

// The turn's share of RandomTurnCount is the position on the curve, and the curve's value blends
// between the two intervals. With the default intervals a value of 0.5 gives 0.02 + 0.28 * 0.5 =
// 0.16 seconds. The clamp keeps the pause between them even if the curve overshoots, and max
// avoids a division by zero.
float ShopScreen::PauseForTurn(int turn) const {
    const float f =
        AnimClip::Sample(RandomIntervalCurve, static_cast<float>(turn) / std::max(1, RandomTurnCount), 1);
    const float t = std::clamp(f, 0.0f, 1.0f);
    return RandomIntervalStart + (RandomIntervalEnd - RandomIntervalStart) * t;
}

void ShopScreen::BeginRandomUnlock(bool forCoins) {
    if (m_unlocking) return;  // the mask makes this rare; a second run would pay twice
    m_unlocking = true;
    Show(TouchMask, true);
    StartCoroutine(RandomUnlock(forCoins));
}

// Highlights, then buys, then cleans up. With no candidates it goes straight to the clean-up. The
// mask and m_unlocking are released only at the end, so an early return added here would leave the
// shop blocked.
Routine ShopScreen::RandomUnlock(bool forCoins) {
    std::vector<UIShopItem*> found = GetShopItemsToUnlock();
    // Handles: the routine spans frames.
    std::vector<Ref<UIShopItem>> candidates(found.begin(), found.end());
    auto highlight = [&candidates](const UIShopItem* on) {
        for (const Ref<UIShopItem>& c : candidates)
            if (UIShopItem* cell = c.get()) cell->SetRandomFrame(cell == on);
    };
    Ref<UIShopItem> winner;
    // A lone candidate needs its own branch: the loop below rejects a repeat of the previous pick
    // and would never finish with one position.
    if (candidates.size() == 1) {
        highlight(candidates[0].get());
        co_await Wait::Seconds(0.2f);
        winner = candidates[0];
    } else if (candidates.size() > 1) {
        std::vector<int> positions(candidates.size());
        for (size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
        // With RandomTurnCount 12, turns 1 to 12 each highlight a cell and go on; at turn 13 the
        // limit is passed and that cell wins, so 13 highlights are seen.
        int turn = 1;
        int previous = -1;
        co_await Wait::Seconds(PauseForTurn(turn));
        for (;;) {
            int pick;
            do {
                pick = RandomTools::PickRandomOne(positions);
            } while (pick == previous);
            previous = pick;
            highlight(candidates[pick].get());
            Sound("skin_unlock_select");
            if (turn > RandomTurnCount) {
                co_await Wait::Seconds(RandomIntervalEnd);
                winner = candidates[pick];
                break;
            }
            ++turn;
            co_await Wait::Seconds(PauseForTurn(turn));
        }
        highlight(nullptr);
    }
    // If the winning cell is gone by now, nothing is taken and nothing unlocked.
    if (UIShopItem* w = winner.get()) {
        User& user = Game::User();
        bool paid = true;
        {
            // Coins, unlock and skin in use reach the store together or not at all.
            PlayerPrefs::Batch batch;
            if (forCoins) {
                // Checked again because the balance may have changed during the highlight.
                paid = user.Coins.Value() >= kUnlockPrice;
                if (paid) user.Coins.SetValue(user.Coins.Value() - kUnlockPrice);
            }
            if (paid) {
                Game::SkinManager().UnlockSkin(w->Id());
                user.CoinSkin.SetValue(w->Id());
            }
        }
        // Outside the batch's scope, so the cell changes only after the purchase has been written.
        if (paid) {
            w->SetUnlock();
            RefreshSelect();
            Sound("car_reward_get");
        } else {
            Log().warn("shop: the balance fell below {} during the random unlock; nothing was bought",
                       kUnlockPrice);
        }
        highlight(nullptr);
    }
    co_await Wait::NextFrame();
    // Before the mask is lifted, so the unlock buttons of a page with nothing left to win are
    // hidden by the time input returns.
    RefreshPage();
    Show(TouchMask, false);
    m_unlocking = false;
}

// PreviewPrefab is left out because it refers to a separate template, not to a child of this one;
// m_items is filled by Start in each clone.
void ShopScreen::RemapRefs(const CloneMap& map) {
    for (auto& p : Pages) map.Remap(p);
    for (auto& p : ShopPages) map.Remap(p);
    for (auto& m : ModelParents) map.Remap(m);
    map.Remap(TouchMask);
    map.Remap(CoinBuyButton);
    map.Remap(CoinText);
    map.Remap(SkinName);
}

}  // namespace pw
