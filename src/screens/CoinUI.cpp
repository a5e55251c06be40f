/*
 * Keeps a label equal to the player's coin balance. Start shows the current value and subscribes
 * to changes, each of which passes through SetNum; OnDestroy ends the subscription, whose callback
 * holds a raw pointer to this object.
 */
#include "screens/CoinUI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"
#include "profile/User.h"

namespace pw {

float CoinUI::LabelWidth(const std::string& text) {
    // "1250" gives 160 + 60 = 220. The cast comes first because subtracting 1 from an unsigned
    // size of 0 would wrap around.
    return 160 + 20 * std::max(0, static_cast<int>(text.size()) - 1);
}

void CoinUI::Start() {
    IntAttrValue& coins = Game::User().Coins;
    SetNum(coins.Value());
    coins.onChanged.Add(this, [this](const int& n) { SetNum(n); });
    m_subscribed = true;
}

void CoinUI::OnDestroy() {
    // The flag skips the removal when Start never ran.
    if (m_subscribed) Game::User().Coins.onChanged.Remove(this);
    m_subscribed = false;
}

void CoinUI::RemapRefs(const CloneMap& map) {
    map.Remap(Icon);
    map.Remap(Num);
    map.Remap(CoinNum);
}

void CoinUI::SetNum(int num) {
    Text* label = CoinNum.get();
    if (!label) return;
    label->SetText(std::to_string(num));
    if (auto* rt = label->GetComponent<RectTransform>())
        rt->SetSizeWithCurrentAnchors({LabelWidth(label->text()), rt->rect().height});
}

void CoinUI::PlayNumAnim() {
    if (Animator* a = Num.get()) {
        a->SetEnabled(true);
        a->Play("Num", 0);
    }
}

void CoinUI::StopNumAnim() {
    if (Animator* a = Num.get()) {
        a->Stop();
        a->Play("Num", 0);
        a->SetEnabled(false);
        a->Stop();
    }
}

}  // namespace pw
