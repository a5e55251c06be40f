#pragma once
// The level-complete screen. It shows the level just won, fills a bar to the share of goods placed
// and lights the stars; a pointer sweeps over multiplier zones, and a rewarded video pays the
// level's earned amount times the multiplier under the pointer as flying coins; after a granted
// video the ranking scrolls, the player's row overtaking rivals by the amount earned, and the next
// level starts. Continue starts it at once, after an interstitial where the ads layer allows one.
//
// Money here is held in cents (coins are a tenth of the cents). The level's amount comes from the
// goods placed (GameConfig LevelCents*); the player's rank and ranking money are kept under
// "MoneyRank" and "MoneyRankCents" so the row climbs from where it last stood.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/motion/Routine.h"
#include "platform/ui/Sprite.h"
#include "screens/UISingletonScreen.h"

namespace pw {

class Animator;
class Button;
class CoinFly;
class GameObject;
class Image;
class RectTransform;
class RewardPointer;
class Text;
class UIRank;
class UIRankYou;
struct GameConfig;

class SuccScreen final : public BehaviourOf<SuccScreen, UISingletonScreen<SuccScreen>> {
public:
    Ref<Text> LevelText;                 ///< "LEVEL {0}" with the level just won
    std::array<Sprite, 2> StarSprites;   ///< [0] empty star, [1] full star
    std::vector<Ref<Image>> StarImages;  ///< one per star threshold
    Ref<Image> ProgressBar;              ///< share of goods placed
    Ref<Text> ProgressText;              ///< "{0}%"
    float FillDelay = 0.4f;              ///< seconds before the bar fills
    float FillDura = 0.3f;               ///< seconds of the fill
    int CurrentRewardIndex = 0;          ///< multiplier zone under the pointer
    Ref<Text> RewardCointText;           ///< reward amount, "${0:0.00}"
    Ref<CoinFly> FlyCoins;
    Ref<GameObject> TouchMask;  ///< full-screen input blocker
    Ref<Button> BtnContinue;
    Ref<Button> BtnVideo;
    std::vector<Ref<GameObject>> PointerObjects;  ///< hidden once the video reward is taken
    std::vector<Sprite> FlagSprites;              ///< flags of the rival rows
    std::vector<std::string> RankNames;           ///< rivals' names, picked by rank number
    Ref<::pw::UIRankYou> UIRankYou;
    std::vector<Ref<UIRank>> UIRanks;  ///< every rival row of the template (active ones are shown)
    Ref<RectTransform> RankPanel;      ///< the ranking's panel: rival rows never show outside it
    Ref<RewardPointer> PointerAni;     ///< the sweeping reward pointer
    Ref<Text> MutliText;               ///< "x{0}"
    float ScrollSpeed = 64;            ///< ranking scroll, UI units per second
    float ContinueDelay = 1.5f;        ///< seconds before the continue button shows
    static constexpr float kRowPitch = 76;
    static constexpr float kRowFade = 20;  ///< a row fades out over its last units inside the panel

    // ---- state ----
    int m_cents = 0;  ///< the level's earned amount
    bool m_watchedVideo = false;
    std::vector<Ref<UIRank>> m_usedRanks;    ///< shown rows, lowest on screen first
    std::vector<Ref<UIRank>> m_unusedRanks;  ///< idle rows
    std::map<int, Sprite> m_flagDict;        ///< flag of each rank number
    float m_progress = 0;

    /// The level's earned amount in cents for `placed` goods, from the tuning record.
    static int LevelCents(int placed, const GameConfig& config);
    /// Multiplier of zone `index`: max(1, index + 2).
    static int Multiplier(int index);
    /// The player's ranking (rank, cents), from the store or the tuning record's start.
    static std::pair<int, int> LoadRanking(const GameConfig& config);
    static void SaveRanking(int rank, int cents);

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    void SetProgress(float pg);
    void OnRewardPointEvent(int i);
    void RefreshRewardText();
    void ShowContinue();
    /// Bound to the video button: the multiplied reward.
    void ClickVideo();
    void DisableButtons();
    /// Bound to the coin flight's end: unblocks input and scrolls the ranking.
    void CoinFlyEnd();
    /// Bound to the continue button.
    void ClickNextLevel();
    void DoNext();
    void NextLevel();
    int GetCoin() const;
    int GetRewardCoin() const;
    UIRank* GetUIRank();
    void RecycleUIRank(UIRank* r);
    void SetRankData(UIRank& ui);

private:
    void SetupRanking();
    /// Shows the rival rows that lie inside the panel, fading those at its edges.
    void ClipRanks();
    Routine RankingScroll();
    bool m_leaving = false;
};

}  // namespace pw
