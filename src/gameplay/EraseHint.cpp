/*
 * Gives a placed good an outline that can be switched on and off. Set builds the component, the
 * child object and its box edges the first time the hint is turned on; later calls only toggle the
 * child, so the outline keeps the size it was built with.
 */
#include "gameplay/EraseHint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"

namespace pw {

void EraseHint::RemapRefs(const CloneMap& map) { map.Remap(m_outline); }

LineRenderer* EraseHint::outline() const { return m_outline.get(); }

bool EraseHint::on() const { return m_outline && m_outline->gameObject().activeSelf(); }

void EraseHint::Set(GameObject& good, bool on) {
    EraseHint* hint = good.GetComponent<EraseHint>();
    if (!hint) {
        // Switching off a hint that was never made adds nothing to the good.
        if (!on) return;
        hint = good.AddComponent<EraseHint>();
        GameObject* go = good.CreateChild("EraseOutline");
        auto* lines = go->AddComponent<LineRenderer>();
        // Around the good's touch volume: the block a touch on it takes back.
        Vector3 lo(-0.15f), hi(0.15f);
        // Without a box volume the outline falls back to a cube of 0.3 around the good's origin.
        if (const auto* volume = good.GetComponent<BoxCollider>()) {
            lo = volume->center() - volume->size() / 2.0f;
            hi = volume->center() + volume->size() / 2.0f;
        }
        lines->SetBoxEdges(lo - Vector3(kMargin), hi + Vector3(kMargin));
        lines->color = kColor;
        lines->width = kWidth;
        hint->m_outline = lines;
    }
    if (LineRenderer* lines = hint->m_outline.get()) lines->gameObject().SetActive(on);
}

}  // namespace pw
