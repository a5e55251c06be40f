/*
 * Asks the device's URL opener for the package id, appends it to the store address and opens the
 * result.
 */
#include "device/RateEvent.h"

#include "platform/core/Engine.h"
#include "platform/system/DeviceServices.h"

namespace pw {

std::string RateEvent::StoreUrl() {
    return std::string(kStoreAppDetails) + Engine::Get().device().urlOpener->ApplicationIdentifier();
}

void RateEvent::Run() { Engine::Get().device().urlOpener->OpenURL(StoreUrl()); }

}  // namespace pw
