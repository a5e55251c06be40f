/*
 * Appends the application identifier to the fixed store address and passes the result to the URL
 * opener.
 */
#include "device/RateEvent.h"

#include "platform/DeviceServices.h"
#include "platform/Engine.h"

namespace pw {

std::string RateEvent::StoreUrl() {
    return std::string(kStoreAppDetails) + Engine::Get().device().urlOpener->ApplicationIdentifier();
}

void RateEvent::Run() { Engine::Get().device().urlOpener->OpenURL(StoreUrl()); }

}  // namespace pw
