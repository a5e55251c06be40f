/*
 * Passes the clone map to each of the four events, so receivers inside a copied hierarchy can be
 * swapped for their copies.
 */
#include "framework/AnimationEvent.h"

namespace pw::G {

void AnimationEvent::RemapRefs(const CloneMap& map) {
    onAnimEvent.Remap(map);
    onAnimFinished.Remap(map);
    onAnimFinishedMsgid.Remap(map);
    onAnimFinishedMsg.Remap(map);
}

}  // namespace pw::G
