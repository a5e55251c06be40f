/*
 * Looks a skin up by id and writes its four part colours into the materials of the fridge's
 * renderers; both the start and a later change of skin go through Wear.
 */
#include "gameplay/FridgeSkin.h"

#include "gameplay/SkinLook.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Game.h"

namespace pw {

namespace {

// Handles with no renderer behind them are skipped.
void Paint(const std::vector<Ref<MeshRenderer>>& parts, Color c) {
    for (const Ref<MeshRenderer>& r : parts)
        if (MeshRenderer* mr = r.get()) mr->material().color = c;
}

}  // namespace

void FridgeSkin::Start() { Wear(Game::User().CoinSkin.Value()); }

void FridgeSkin::Wear(int skinId) {
    const SkinLook* look = SkinLook::Find(skinId);
    if (!look) {
        Log().error("skins: no skin {} (template \"{}{}\"); the fridge wears the default skin", skinId,
                    SkinLook::kTemplatePrefix, skinId);
        look = SkinLook::Find(0);
        if (!look) return;
    }
    Paint(Body, look->ColorOf(SkinPart::Body));
    Paint(Door, look->ColorOf(SkinPart::Door));
    Paint(Seam, look->ColorOf(SkinPart::Seam));
    Paint(Handles, look->ColorOf(SkinPart::Handle));
    // Stores the id of the look actually found, so after a fallback it is the default's id, not
    // `skinId`.
    m_worn = look->Id;
}

void FridgeSkin::RemapRefs(const CloneMap& map) {
    for (auto* list : {&Body, &Door, &Seam, &Handles})
        for (Ref<MeshRenderer>& r : *list) map.Remap(r);
}

}  // namespace pw
