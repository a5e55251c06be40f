#pragma once
// The skin shop: skins in pages of cells, the skin in use marked, any unlocked skin put on by a
// click, and a random locked skin of the page unlocked for 5000 coins or a rewarded video, with a
// slot-machine highlight running over the candidates before it settles. A further video grants
// 500 coins. Skins 1 and 14 (those of the skin reward popup) are held back from the random unlock
// up to levels 5 and 9.
//
// A purchase is never half done: the coins are taken in one store batch with the unlock and the
// change of skin, once the winner is known, so a player who quits during the highlight keeps them.
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/motion/Routine.h"
#include "platform/ui/Animator.h"
#include "screens/UIScreen.h"

namespace pw {

class Button;
class ShopPage;
class SkinPicture;
class Text;
class UIShopItem;

class ShopScreen final : public BehaviourOf<ShopScreen, UIScreen> {
public:
    static constexpr int kUnlockPrice = 5000;  ///< coins of the random unlock
    static constexpr int kVideoCoins = 500;    ///< coins of the shop's video offer
    static constexpr int kHeldBackSkinA = 1;   ///< not a candidate up to level kHeldBackLevelA
    static constexpr int kHeldBackLevelA = 5;
    static constexpr int kHeldBackSkinB = 14;  ///< not a candidate up to level kHeldBackLevelB
    static constexpr int kHeldBackLevelB = 9;

    std::vector<Ref<GameObject>> Pages;         ///< one object per page; only the current one is active
    std::vector<Ref<ShopPage>> ShopPages;       ///< the page components, by page index
    std::vector<Ref<GameObject>> ModelParents;  ///< holders of the selected skin's preview
    Ref<GameObject> TouchMask;                  ///< blocks input while a random unlock runs
    Ref<Button> CoinBuyButton;                  ///< random unlock for coins
    int RandomTurnCount = 12;                   ///< highlight turns before the last one
    float RandomIntervalStart = 0.02f;          ///< shortest pause between highlights (curve 0), seconds
    float RandomIntervalEnd = 0.3f;             ///< longest pause (curve 1), and the pause after the last
    AnimClip::Curve RandomIntervalCurve{{0, 0}, {1, 1}};  ///< the pauses' shape over the turns
    Prefab<SkinPicture> PreviewPrefab;                    ///< what each holder shows of the selected skin
    Ref<Text> CoinText;                                   ///< the balance
    Ref<Text> SkinName;                                   ///< name of the skin in use

    /// Collects every cell, shows page 0, marks the skin in use, hides the mask and follows the balance.
    void Start() override;
    /// Stops following the balance.
    void OnDestroy() override;

    /// The current page; null when the page index names none.
    ShopPage* Page() const;
    int pageIdx() const { return m_pageIdx; }
    /// Shows page `idx` (an index outside the pages is logged and ignored).
    void SetPage(int idx);
    /// Bound to the tab buttons.
    void OnClickTab(int idx) { SetPage(idx); }
    /// Marks the cells of the skin in use; when it changed, the preview shows it.
    void RefreshSelect();
    /// The page's unlock controls shown exactly when it has a candidate; every highlight hidden.
    void RefreshPage();
    /// The coin button is interactive from kUnlockPrice coins on.
    void OnCoinValueChanged(int v);
    /// The page's cells that the random unlock may pick, in page order: locked, and not held back
    /// at the current level.
    std::vector<UIShopItem*> GetShopItemsToUnlock() const;
    /// Puts on an unlocked skin that is not in use; a locked cell does nothing.
    void OnClickSkinItem(UIShopItem* item);
    /// Random unlock for coins (taken when the winner is stored); always reports the click.
    void OnClickMoneyUnlockRandom();
    /// Random unlock for a rewarded video.
    void OnClickVideoUnlockRandom();
    /// kVideoCoins for a rewarded video.
    void OnClickVideoMoney();
    /// Closes the shop's scene and has the game controller rebuild the level and play on.
    void OnClickClose();

    /// A random unlock is running.
    bool IsUnlocking() const { return m_unlocking; }
    /// Seconds of the pause before highlight `turn` (1-based).
    float PauseForTurn(int turn) const;
    /// Every cell of the screen.
    const std::vector<Ref<UIShopItem>>& items() const { return m_items; }

    void RemapRefs(const CloneMap& map) override;

private:
    bool EveryCellOfPageUnlocked() const;
    void BeginRandomUnlock(bool forCoins);
    Routine RandomUnlock(bool forCoins);
    void ShowPreview(int skinId);

    std::vector<Ref<UIShopItem>> m_items;
    int m_pageIdx = 0;
    int m_lastId = -1;
    bool m_unlocking = false;
    bool m_closing = false;
};

}  // namespace pw
