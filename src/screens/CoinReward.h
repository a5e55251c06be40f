#pragma once
// The coin reward screen of the scene "CoinReward", loaded over the game between levels: it offers
// an amount of coins, three times as many for a rewarded video, or the amount itself on decline
// (after which an interstitial may follow). The coins fly to the screen's own counter; then the
// game controller closes the scene and starts the level reached.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "screens/UIScreen.h"

namespace pw {

class Animator;
class CoinFly;
class CoinUI;
class GameObject;
class Text;
struct GameConfig;

class CoinReward final : public BehaviourOf<CoinReward, UIScreen> {
public:
    Ref<Text> LevelText;  ///< "Level {0}"
    Ref<Text> CoinText;   ///< "+{0}"
    Ref<GameObject> BtnNoThank;
    Ref<Animator> ScreenAnim;  ///< opening animation; its end calls OnOpenAnimFinish
    Ref<Animator> Anim;        ///< state "Get"
    int m_coin = 0;            ///< the offered amount
    Ref<GameObject> TouchMask;
    Ref<::pw::CoinUI> CoinUI;
    Ref<::pw::CoinFly> CoinFly;
    bool m_playAds = false;  ///< declined: an interstitial may follow

    /// Whether winning `level` leads to the coin reward scene (tuning record cadence).
    static bool IsDue(int level, const GameConfig& config);

    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    void OnOpenAnimFinish();
    void ShowNoThank();
    /// Bound to the video button: three times the amount.
    void OnClickGet();
    /// Bound to the decline button: the amount itself.
    void OnClickNoThank();
    void FlyCoinsCo(int coin);
    /// Bound to the coin flight's end.
    void CoinFlyEnd();
    void OnCloseWithAds();
    void NextLevel();

private:
    bool m_taken = false;
};

}  // namespace pw
