#pragma once
// The bus handler for "Rate": opens the app's page in the store for rating, through the system's
// URL opener (which opens nothing headless or under CI). Not part of the framework's own module,
// so the bus's start-up scan does not register it; Class() is its entry for a module list.
#include "framework/EventManager.h"

namespace pw {

class RateEvent : public AEvent {
public:
    /// The store's app-details address; the app's package id follows as "id" (a setting of the build).
    static constexpr const char* kStoreAppDetails = "https://play.google.com/store/apps/details?id=";

    /// Opens kStoreAppDetails + the app identifier.
    void Run() override;
    /// The address Run opens.
    static std::string StoreUrl();
    /// This class as a module lists it for the bus, under "Rate".
    static EventHandlerClass Class() { return EventHandlerClassOf<RateEvent>("RateEvent", {{"Rate"}}); }
};

}  // namespace pw
