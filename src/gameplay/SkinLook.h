#pragma once
// One fridge skin: the colours a fridge wears while the skin is in use. Skins are templates of the
// asset registry named "Skin/<id>" (the ids of the unlocked-skin list), each a bare object carrying
// its SkinLook; see docs/skins.md.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

/// The parts of a fridge a skin colours.
enum class SkinPart { Body, Door, Seam, Handle };

class SkinLook final : public ComponentOf<SkinLook> {
public:
    static constexpr const char* kTemplatePrefix = "Skin/";

    int Id = 0;
    std::string Name;          ///< what the shop calls it
    Color Body{1, 1, 1, 1};    ///< the cabinet
    Color Door{1, 1, 1, 1};    ///< the door's panel (its freezer seam is a darker shade of it)
    Color Handle{1, 1, 1, 1};  ///< both door handles

    /// The look of skin `id`, or null when no template "Skin/<id>" exists.
    static const SkinLook* Find(int id);
    /// The colour `part` wears in this skin: the one path by which the fridge in the level and every
    /// picture of it (the shop's cells and preview, the skin reward popup) are painted, so they
    /// always agree.
    Color ColorOf(SkinPart part) const;
    /// The freezer seam's colour on a door of `door`.
    static Color SeamOf(Color door) { return {door.r * 0.78f, door.g * 0.8f, door.b * 0.84f, 1}; }
};

}  // namespace pw
