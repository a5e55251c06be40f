#include "platform/sdk/UrlOpenerStandIn.h"

#include "platform/core/Log.h"
#include "platform/system/DeviceServices.h"
#include "platform/system/SdlLibrary.h"

namespace pw {

bool UrlOpenerStandIn::OpenURL(const std::string& url) {
    m_services.Record("OpenURL " + url);
    if (!m_services.desktop()) return false;
    // Only web addresses: anything else could start an arbitrary handler on this machine.
    if (url.rfind("https://", 0) != 0) {
        Log().warn("device: refusing to open '{}' (not an https address)", url);
        return false;
    }
    if (!Sdl().Loaded()) {
        Log().warn("device: the system could not open {} ({})", url, Sdl().missing);
        return false;
    }
    // SDL signals success with 0, so any other value counts as a refusal.
    if (Sdl().OpenURL(url.c_str()) != 0) {
        Log().warn("device: the system could not open {} ({})", url, Sdl().GetError());
        return false;
    }
    return true;
}

}  // namespace pw
