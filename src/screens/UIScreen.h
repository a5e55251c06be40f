#pragma once
// Base of every screen component (a marker: it adds no fields or operations).
#include "platform/core/Behaviour.h"

namespace pw {

class UIScreen : public Behaviour {
public:
    UIScreen() = default;
    UIScreen(const UIScreen& o) : Behaviour(o) {}
};

}  // namespace pw
