#pragma once
// Base of the screens of which at most one is open (level complete, fail, pause, tutorial): each
// screen class T has its own Instance slot in the engine, set from the screen's creation to its
// destruction, so the registry can tell whether one is open. A subclass that overrides Awake or OnDestroy
// must call the base step too.
#include "platform/core/InstanceSlot.h"
#include "screens/UIScreen.h"

namespace pw {

template <class T>
class UISingletonScreen : public UIScreen {
public:
    /// The open screen of class T, or none.
    static constexpr InstanceSlot<T> Instance{};

    void Awake() override { Instance = static_cast<T*>(this); }
    /// Clears the registration only when it is this screen's, so a stray second copy going away
    /// never hides the one that is open.
    void OnDestroy() override {
        if (Instance == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace pw
