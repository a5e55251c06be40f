#pragma once
// The player's row of the level-complete ranking: rank, money (cents, shown in dollars) and an
// animator that enlarges the row ("Big") while it climbs and brings it back ("Default").
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Animator;
class RectTransform;
class Text;

class UIRankYou final : public BehaviourOf<UIRankYou> {
public:
    int Rank = 0;
    Ref<Animator> Ani;   ///< states "Big" and "Default"
    Ref<Text> RankText;  ///< "#{0}"
    Ref<Text> CoinText;  ///< "${0:0.00}"
    Ref<RectTransform> RowRect;
    int Money = 0;  ///< cents

    void RemapRefs(const CloneMap& map) override;
    void SetRank(int rank);
    /// Stores `cents` and shows it in dollars.
    void SetMoney(int cents);
    void Show();
    void Hide();
    void SetBig();
    void SetDefault();
    bool IsBig() const { return m_big; }

private:
    bool m_big = false;
};

}  // namespace pw
