#pragma once
// The marks through which the bus finds its receivers. C++ has no attributes to scan, so a handler
// class lists its GEventAttribute marks in its EventHandlerClass entry, and an object lists its
// marked methods (EventMethod) when it registers.
#include <string>

namespace pw {

/// Class mark: the event type that a handler class answers.
struct GEventAttribute {
    std::string Type;
};

/// Method mark: an event type that a method listens to (a method may carry several).
struct GEventMethodAttribute {
    std::string Type;
};

}  // namespace pw
