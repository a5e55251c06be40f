#pragma once
// Fades and gates a whole UI subtree: its alpha multiplies every graphic below, and it can make the
// subtree's buttons non-interactable or let touches pass through it. Nested groups combine (alphas
// multiply, the flags must hold at every level).
#include "platform/core/Component.h"

namespace pw {

class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    float alpha() const { return m_alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_interactable; }
    /// Buttons below see the change at their next LateUpdate.
    void SetInteractable(bool b);
    /// When false, graphics below are not hit by touches (they fall through to what lies beneath).
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool b) { m_blocksRaycasts = b; }

    /// Whether every enabled group on `go` and its ancestors is interactable. Walks the ancestors:
    /// widgets that ask every frame cache the answer against Engine::HierarchyRevision().
    static bool AllowsInteraction(const GameObject& go);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace pw
