#pragma once
// A picture of the fridge in a skin's colours, drawn with UI images (cabinet, door, freezer seam,
// two handles): the shop's cells and its preview show skins this way.
#include "platform/core/Behaviour.h"

namespace pw {

class Image;

class SkinPicture final : public BehaviourOf<SkinPicture> {
public:
    Ref<Image> Body, Door, Seam, Handle, FreezerHandle;

    /// Paints the picture in skin `skinId`'s colours; an unknown skin keeps the current colours.
    void Show(int skinId);
    /// The skin shown last; -1 before the first Show.
    int skin() const { return m_skin; }

    void RemapRefs(const CloneMap& map) override;

private:
    int m_skin = -1;
};

}  // namespace pw
