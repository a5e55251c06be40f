#pragma once
// The settings screen. Until its switches are built it shows a close button; it records its
// enable step, which the game controller runs once at start.
#include "screens/UIScreen.h"

namespace pw {

class SettingScreen final : public BehaviourOf<SettingScreen, UIScreen> {
public:
    void OnEnable() override;
    /// Bound to the close button: the screen goes away.
    void OnClickClose();
};

}  // namespace pw
