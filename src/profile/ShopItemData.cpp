/*
 * Copies an entry's state to and from its record; SubSaves keeps its empty default for subclasses
 * to fill.
 */
#include "profile/ShopItemData.h"

namespace pw {

ShopItemData::Save ShopItemData::GetSave() const {
    return Save{.Index = Index, .Used = Used, .Lock = Lock, .VideoWatched = VideoWatched};
}

void ShopItemData::Load(const Save& s) {
    Used = s.Used;
    Lock = s.Lock;
    VideoWatched = s.VideoWatched;
}

}  // namespace pw
