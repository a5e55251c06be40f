#pragma once
// The coin counter: a coin icon (where flying coins land) and the balance, which follows every change
// of the player's coins while the counter lives. The label widens with the number of digits.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Animator;
class Text;

class CoinUI final : public BehaviourOf<CoinUI> {
public:
    Ref<Animator> Icon;  ///< the coin icon; flying coins land on its centre
    Ref<Animator> Num;   ///< animation of the number (state "Num"); may be none
    Ref<Text> CoinNum;   ///< the balance

    /// Width of the balance label for `text`: 160 units plus 20 per character after the first.
    static float LabelWidth(const std::string& text);

    /// Shows the balance and follows its changes.
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& map) override;

    /// The label shows `num`, sized by LabelWidth.
    void SetNum(int num);
    void PlayNumAnim();
    void StopNumAnim();
    void PlayIconAnim() {}
    void StopIconAnim() {}

private:
    bool m_subscribed = false;
};

}  // namespace pw
