#pragma once
// A rival's row of the level-complete ranking: rank number, name and flag.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Image;
class RectTransform;
class Text;

class UIRank final : public BehaviourOf<UIRank> {
public:
    int Rank = 0;
    Ref<Text> RankText;  ///< "#{0}"
    Ref<Text> NameText;
    Ref<Image> FlagImage;
    Ref<RectTransform> RowRect;

    void RemapRefs(const CloneMap& map) override;
    /// Stores `rank` and shows "#{rank}".
    void SetRank(int rank);
    void Show();
    void Hide();
};

}  // namespace pw
