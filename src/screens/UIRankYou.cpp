/*
 * Writes the player's rank and money to their labels and moves the row between its two animator
 * states. The stored rank, money and big flag are updated even when a label or the animator is
 * unassigned, so what callers read back does not depend on the visuals.
 */
#include "screens/UIRankYou.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Dollars.h"

namespace pw {

void UIRankYou::RemapRefs(const CloneMap& map) {
    map.Remap(Ani);
    map.Remap(RankText);
    map.Remap(CoinText);
    map.Remap(RowRect);
}

void UIRankYou::SetRank(int rank) {
    Rank = rank;
    if (Text* t = RankText.get()) t->SetText("#" + std::to_string(rank));
}

void UIRankYou::SetMoney(int cents) {
    Money = cents;
    if (Text* t = CoinText.get()) t->SetText(Dollars(cents));
}

void UIRankYou::Show() {
    // A row that is already active is left alone, so repeated calls do not activate it again.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void UIRankYou::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void UIRankYou::SetBig() {
    m_big = true;
    if (Animator* a = Ani.get()) a->Play("Big");
}

void UIRankYou::SetDefault() {
    m_big = false;
    if (Animator* a = Ani.get()) a->Play("Default");
}

}  // namespace pw
