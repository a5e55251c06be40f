/*
 * Decides whether a level's hand-placed poses can replace the random drops.
 */
#include "gameplay/BasketData.h"

namespace pw {

bool BasketData::CanManualTransform() const {
    return EnableManualTransform &&
           static_cast<int>(ObjectTransforms.size()) >= CorrespondingObjectLevelCount;
}

}  // namespace pw
