#pragma once
// The device's outside services, owned by the engine (Engine::device()): the haptics library, the
// vibration support library, the local-notification service and the URL opener, each an interface
// in platform/sdk/ with its local stand-in. Every effect the stand-ins produce is written to the
// journal (frame, game time, text), and every sound the game asks for to the sounds-played list
// (AudioManager writes it, played or silent); the console's `device` command lists both.
//
// Nothing reaches a real device until EnableDesktop (the window calls it): only then does a
// gamepad rumble, a web address open and a due reminder show through the desktop's notification
// service. Under CI (CI set and not "false"/"0") EnableDesktop does nothing, so tests and CI runs
// never open anything or wait on a device.
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdk/HapticsSdk.h"
#include "platform/sdk/NotificationSdk.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/sdk/VibrationLibrary.h"
#include "platform/system/GamepadRumble.h"

namespace pw {

class DeviceServices {
public:
    struct Effect {
        long frame = 0;
        float time = 0;
        std::string text;  ///< "Haptic MediumImpact", "SetVibrator 15 30 -1", "OpenURL https://..."
    };
    /// A sound the game asked for: the clip's name and its volume 0..1.
    struct Sound {
        long frame = 0;
        float time = 0;
        std::string name;
        float volume = 0;
    };
    static constexpr size_t kJournalCapacity = 2048;  ///< of each list; past it the oldest go

    /// The stand-ins, with nothing opened and the reminder schedule in memory only.
    DeviceServices();
    ~DeviceServices();
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    std::unique_ptr<HapticsSdk> haptics;
    std::unique_ptr<VibrationLibrary> vibration;
    std::unique_ptr<NotificationSdk> notifications;
    std::unique_ptr<UrlOpener> urlOpener;

    /// Lets the stand-ins reach this desktop (gamepad rumble, URL opening, desktop notifications),
    /// except under CI. Returns whether it did.
    bool EnableDesktop();
    bool desktop() const { return m_desktop; }
    /// True when the process runs under CI.
    static bool UnderCI();

    /// Keeps the local reminder schedule in `file` (read now, rewritten at every change).
    void KeepNotificationsIn(const std::filesystem::path& file);
    /// Once per frame from the window: shows reminders that fell due while the game runs.
    void Poll();

    GamepadRumble& rumble() { return m_rumble; }
    /// Rumbles a connected gamepad (motors 0..1, for `seconds`) once the desktop is enabled.
    void Rumble(float low, float high, float seconds);
    void Record(std::string text);
    const std::deque<Effect>& Journal() const { return m_journal; }
    /// Notes a sound asked for ("box open", 0.75).
    void RecordSound(std::string name, float volume);
    const std::deque<Sound>& SoundsPlayed() const { return m_sounds; }

private:
    GamepadRumble m_rumble;
    bool m_desktop = false;
    std::deque<Effect> m_journal;
    std::deque<Sound> m_sounds;
    std::chrono::steady_clock::time_point m_lastPoll{};
};

}  // namespace pw
