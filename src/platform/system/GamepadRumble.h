#pragma once
// The rumble motors of a connected game controller, through SDL's game-controller API: the desktop's
// stand-in for a phone's vibration motor. Closed until Open (the window opens it; headless runs and
// tests never touch a device). Controllers plugged in later are found at the next rumble.
#include <cstdint>

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for the type

namespace pw {

class GamepadRumble {
public:
    GamepadRumble() = default;
    ~GamepadRumble() { Close(); }
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    /// Starts SDL's game-controller subsystem; false (logged once) when it cannot.
    bool Open();
    void Close();
    bool IsOpen() const { return m_subsystem; }

    /// Rumbles the first connected controller with the low- and high-frequency motors at `low` and
    /// `high` (0..1) for `ms` milliseconds. False when closed, no controller is connected or it has
    /// no motors; never an error.
    bool Rumble(float low, float high, uint32_t ms);

private:
    bool FindController();

    bool m_subsystem = false;
    _SDL_GameController* m_controller = nullptr;
};

}  // namespace pw
