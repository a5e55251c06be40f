#pragma once
// The fog colour of one theme: the theme's root carries it, and applying the theme sets the
// scene's fog to it.
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

class Env : public BehaviourOf<Env> {
public:
    Color FogColor{1, 1, 1, 1};

    /// Sets the scene's fog colour (RenderSettings) to FogColor.
    void Apply();
};

}  // namespace pw
