#pragma once
// A rival's row of the level-complete ranking: rank number, name and flag.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct Rect;

class UIRank final : public BehaviourOf<UIRank> {
public:
    int Rank = 0;
    Ref<Text> RankText;  ///< "#{0}"
    Ref<Text> NameText;
    Ref<Image> FlagImage;
    Ref<RectTransform> RowRect;
    Ref<CanvasGroup> Group;  ///< fades the row out at the panel's edges

    void RemapRefs(const CloneMap& map) override;
    /// Stores `rank` and shows "#{rank}".
    void SetRank(int rank);
    void Show();
    void Hide();
    /// Keeps the row inside `viewport` (canvas units): shown only while it ranks (1 and up) and lies
    /// wholly inside, fading over the last `band` units before an edge, so no part of it is ever
    /// drawn outside the panel.
    void FitIn(const Rect& viewport, float band);
};

}  // namespace pw
