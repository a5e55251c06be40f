#pragma once
// The hall screen shown before play and when the player backs out of a level: the level reached,
// the coin balance, a play button, the skin shop and, optionally, a list of level entries
// (LevelItem) that start a reached level.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Text;

class MainScreen final : public BehaviourOf<MainScreen> {
public:
    bool NeedClickToStart = false;  ///< cleared by the playing layout; not read
    Ref<Text> LevelText;            ///< "LEVEL " and the level reached
    Ref<Text> CoinText;             ///< the coin balance

    void Update() override;
    void RemapRefs(const CloneMap& map) override;
    /// Opens the skin shop (closing it starts the level reached).
    void OnClickSkin();

    /// Opens the settings screen.
    void ClickSetting();
    /// Starts level `lv` when the player has reached it; otherwise nothing.
    void OnClickLevel(int lv);
    /// The play button: starts the level the player has reached.
    void OnClickPlay();
    // Accepted without effect.
    void RefreshLevelList() {}
    void ShowLockLevelToast() {}
    void ToastEnd() {}

private:
    int m_shownLevel = -1, m_shownCoins = -1;
};

}  // namespace pw
