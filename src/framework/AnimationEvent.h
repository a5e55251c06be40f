#pragma once
// Relays an animation's events to receivers wired in the scene, so a clip can drive game logic
// without knowing it. Each method is the target of an animation event.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/UIEvent.h"

namespace pw::G {

class AnimationEvent final : public BehaviourOf<AnimationEvent> {
public:
    UIEvent<int> onAnimEvent;
    UIEvent<> onAnimFinished;
    UIEvent<int> onAnimFinishedMsgid;
    UIEvent<std::string> onAnimFinishedMsg;

    void OnAnimEvent(int msg) { onAnimEvent.Invoke(msg); }
    void OnAnimFinished() { onAnimFinished.Invoke(); }
    void OnAnimFinishedMsgid(int msgid) { onAnimFinishedMsgid.Invoke(msgid); }
    void OnAnimFinishedMsg(const std::string& msg) { onAnimFinishedMsg.Invoke(msg); }

    void RemapRefs(const CloneMap& map) override;
};

}  // namespace pw::G
