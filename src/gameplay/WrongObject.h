#pragma once
// The ghost of a placed good, shown briefly where the player tried to drop a good that does not
// fit. One per basket of the level, made by the basket row; the box grid shows it.
#include "platform/Behaviour.h"

namespace pw {

class WrongObject : public BehaviourOf<WrongObject> {
public:
    /// How long the latest Show keeps the ghost visible, in seconds.
    float Dura = 0;

    /// Activates the ghost and (re)schedules Hide after `dura` seconds, so showing it again
    /// extends its visibility.
    void Show(float dura);
    /// Deactivates the ghost.
    void Hide();
};

}  // namespace pw
