#include "screens/UIRank.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pw {

void UIRank::RemapRefs(const CloneMap& map) {
    map.Remap(RankText);
    map.Remap(NameText);
    map.Remap(FlagImage);
    map.Remap(RowRect);
}

void UIRank::SetRank(int rank) {
    Rank = rank;
    if (Text* t = RankText.get()) t->SetText("#" + std::to_string(rank));
}

void UIRank::Show() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void UIRank::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

}  // namespace pw
