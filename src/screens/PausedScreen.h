#pragma once
// The pause overlay: game time stops (time scale 0) from its start until it is destroyed, which a
// click or tap anywhere on it does. Its object needs a full-screen raycast-target graphic.
#include "platform/ui/PointerEventData.h"
#include "screens/UISingletonScreen.h"

namespace pw {

class PausedScreen final : public BehaviourOf<PausedScreen, UISingletonScreen<PausedScreen>>,
                           public IPointerClickHandler {
public:
    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace pw
