#pragma once
// A push button: `onClick` runs when a pointer goes down and comes up on the button while it is
// interactable (its own flag and every enclosing canvas group). While held, its target graphic takes
// the pressed tint; while not interactable, the disabled tint. A non-interactable button still takes
// the touches that land on it, so they do not reach what lies beneath.
#include "platform/Behaviour.h"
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
    void SetPressedColor(Color c) { m_pressedColor = c; }
    Color disabledColor() const { return m_disabledColor; }
    void SetDisabledColor(Color c) { m_disabledColor = c; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapRefs(const CloneMap& map) override;

private:
    void ApplyTint();

    Ref<Graphic> m_target;
    Color m_pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color m_disabledColor{0.75f, 0.75f, 0.75f, 0.55f};
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace pw
