#pragma once
// The framework's own handler on the bus, under "EventName.Test": proves the bus is alive at start.
#include "framework/IEvent.h"

namespace pw {

class TestEvent : public AEvent {
public:
    /// Logs "test".
    void Run() override;
};

}  // namespace pw
