#pragma once
// A push button: `onClick` runs when a pointer goes down and comes up on the button while it is
// interactable (its own flag and every enclosing canvas group). While held, its target graphic takes
// the pressed tint; while not interactable, the disabled tint. A non-interactable button still takes
// the touches that land on it, so they do not reach what lies beneath.
//
// Its own changes (press, release, SetInteractable, a new target) tint at once. What it inherits
// (enclosing canvas groups, its default target graphic) it looks up again only after the object tree
// changed (Engine::HierarchyRevision), and then retints at its LateUpdate; a steady frame costs a
// comparison, not a walk over its ancestors.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIEvent.h"

namespace pw {

class Graphic;

class Button final : public BehaviourOf<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    UIEvent<> onClick;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool b);
    /// Own flag, active and enabled, and no enclosing canvas group forbids interaction.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    /// The graphic that shows the tints; by default the first graphic of the button's object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Color pressedColor() const { return m_pressedColor; }
    /// The tint colours take effect at the next LateUpdate.
    void SetPressedColor(Color c) { m_pressedColor = c, m_tintDirty = true; }
    Color disabledColor() const { return m_disabledColor; }
    void SetDisabledColor(Color c) { m_disabledColor = c, m_tintDirty = true; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapRefs(const CloneMap& map) override;

private:
    // What the button inherits, as of one hierarchy revision. Copies start empty, so a template's
    // copy looks its own state up.
    struct Inherited {
        uint64_t revision = 0;  // 0: not looked up
        bool groupsAllow = true;
        Ref<Graphic> graphic;  // the default target graphic
        Inherited() = default;
        Inherited(const Inherited&) {}
        Inherited& operator=(const Inherited&) {
            revision = 0;
            return *this;
        }
    };
    const Inherited& LookUp() const;
    void ApplyTint();

    Ref<Graphic> m_target;
    mutable Inherited m_inherited;
    uint64_t m_tintRevision = 0;  // hierarchy revision of the tint last applied
    bool m_tintDirty = true;
    Color m_pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color m_disabledColor{0.75f, 0.75f, 0.75f, 0.55f};
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace pw
