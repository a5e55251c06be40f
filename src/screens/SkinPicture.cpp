/*
 * Colours a set of UI images from one skin's look, found by its id, and remembers that id once the
 * images are painted.
 */
#include "screens/SkinPicture.h"

#include "gameplay/SkinLook.h"
#include "platform/ui/Image.h"

namespace pw {

void SkinPicture::Show(int skinId) {
    const SkinLook* look = SkinLook::Find(skinId);
    // Returning before m_skin changes keeps skin() in step with the colours on show.
    if (!look) return;
    auto paint = [look](const Ref<Image>& img, SkinPart part) {
        if (Image* i = img.get()) i->SetColor(look->ColorOf(part));
    };
    paint(Body, SkinPart::Body);
    paint(Door, SkinPart::Door);
    paint(Seam, SkinPart::Seam);
    paint(Handle, SkinPart::Handle);
    paint(FreezerHandle, SkinPart::Handle);
    m_skin = skinId;
}

void SkinPicture::RemapRefs(const CloneMap& map) {
    for (Ref<Image>* r : {&Body, &Door, &Seam, &Handle, &FreezerHandle}) map.Remap(*r);
}

}  // namespace pw
