#include "platform/system/GamepadRumble.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace pw {

bool GamepadRumble::Open() {
    if (m_subsystem) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log().debug("haptics: no game-controller support ({}); effects are recorded only", SDL_GetError());
        return false;
    }
    m_subsystem = true;
    return true;
}

void GamepadRumble::Close() {
    if (m_controller) SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_subsystem = false;
}

bool GamepadRumble::FindController() {
    if (m_controller && SDL_GameControllerGetAttached(m_controller)) return true;
    if (m_controller) SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i)
        if (SDL_IsGameController(i)) m_controller = SDL_GameControllerOpen(i);
    return m_controller != nullptr;
}

bool GamepadRumble::Rumble(float low, float high, uint32_t ms) {
    if (!m_subsystem || !FindController()) return false;
    auto motor = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    return SDL_GameControllerRumble(m_controller, motor(low), motor(high), ms) == 0;
}

}  // namespace pw
