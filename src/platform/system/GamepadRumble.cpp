/*
 * Drives a controller's rumble motors through the SDL function table. Open starts the controller
 * subsystem, Rumble then finds a device and keeps its handle from call to call while it stays
 * attached, and Close gives both back. Until Open succeeds, Rumble returns false before it touches
 * SDL.
 */
#include "platform/system/GamepadRumble.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/system/SdlLibrary.h"

namespace pw {

bool GamepadRumble::Open() {
    if (m_subsystem) return true;
    if (!Sdl().Loaded()) {
        Log().debug("haptics: no game-controller support ({}); effects are recorded only", Sdl().missing);
        return false;
    }
    if (Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log().debug("haptics: no game-controller support ({}); effects are recorded only", Sdl().GetError());
        return false;
    }
    m_subsystem = true;
    return true;
}

void GamepadRumble::Close() {
    // The controller is closed before the subsystem that it came from. Clearing both fields makes
    // a second Close, such as the destructor's, do nothing.
    if (m_controller) Sdl().GameControllerClose(m_controller);
    m_controller = nullptr;
    if (m_subsystem) Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_subsystem = false;
}

bool GamepadRumble::FindController() {
    if (m_controller && Sdl().GameControllerGetAttached(m_controller)) return true;
    if (m_controller) Sdl().GameControllerClose(m_controller);
    m_controller = nullptr;
    for (int i = 0; i < Sdl().NumJoysticks() && !m_controller; ++i)
        if (Sdl().IsGameController(i)) m_controller = Sdl().GameControllerOpen(i);
    return m_controller != nullptr;
}

bool GamepadRumble::Rumble(float low, float high, uint32_t ms) {
    if (!m_subsystem || !FindController()) return false;
    // Clamping comes first so that the product fits Uint16: 0.5 gives 32767, and 1.7 is cut to 1
    // and gives 65535.
    auto motor = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    return Sdl().GameControllerRumble(m_controller, motor(low), motor(high), ms) == 0;
}

}  // namespace pw
