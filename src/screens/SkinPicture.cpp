/*
 * Looks up a skin and paints its colours on the five fridge parts; the seam's colour is derived
 * from the door's, and an unknown id changes neither the colours nor the remembered skin.
 */
#include "screens/SkinPicture.h"

#include "gameplay/SkinLook.h"
#include "platform/ui/Image.h"

namespace pw {

void SkinPicture::Show(int skinId) {
    const SkinLook* look = SkinLook::Find(skinId);
    if (!look) return;
    auto paint = [](const Ref<Image>& img, Color c) {
        if (Image* i = img.get()) i->SetColor(c);
    };
    paint(Body, look->Body);
    paint(Door, look->Door);
    paint(Seam, SkinLook::SeamOf(look->Door));
    paint(Handle, look->Handle);
    paint(FreezerHandle, look->Handle);
    m_skin = skinId;
}

void SkinPicture::RemapRefs(const CloneMap& map) {
    for (Ref<Image>* r : {&Body, &Door, &Seam, &Handle, &FreezerHandle}) map.Remap(*r);
}

}  // namespace pw
