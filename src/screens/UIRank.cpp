/*
 * Fills in a ranking row and works out from its canvas rectangle whether it may be seen and how
 * strongly. SetRank has to supply a rank of 1 or more before FitIn shows the row, since Rank
 * starts at 0.
 */
#include "screens/UIRank.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pw {

void UIRank::RemapRefs(const CloneMap& map) {
    map.Remap(RankText);
    map.Remap(NameText);
    map.Remap(FlagImage);
    map.Remap(RowRect);
    map.Remap(Group);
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

void UIRank::FitIn(const Rect& viewport, float band) {
    const RectTransform* rt = RowRect.get();
    // Without a rectangle there is nothing to measure, so the row keeps its present visibility and
    // alpha.
    if (!rt) return;
    const Rect r = rt->CanvasRect();
    // The smallest of the gaps to the four edges; it turns negative as soon as the row sticks out
    // on one side.
    const float margin = std::min(
        {r.x - viewport.x, r.y - viewport.y, viewport.max().x - r.max().x, viewport.max().y - r.max().y});
    if (Rank < 1 || margin < 0) {
        Hide();
        return;
    }
    Show();
    // With a band of 40, a margin of 10 gives alpha 0.25 and a margin of 40 gives 1. A band of 0
    // avoids the division and draws the row at full strength.
    if (CanvasGroup* g = Group.get()) g->SetAlpha(band > 0 ? margin / band : 1);
}

}  // namespace pw
