#include "platform/system/DeviceServices.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/sdk/HapticsSdkStandIn.h"
#include "platform/sdk/NotificationSdkStandIn.h"
#include "platform/sdk/UrlOpenerStandIn.h"
#include "platform/sdk/VibrationLibraryStandIn.h"

namespace pw {

DeviceServices::DeviceServices() {
    haptics = std::make_unique<HapticsSdkStandIn>(*this);
    vibration = std::make_unique<VibrationLibraryStandIn>(*this);
    notifications = std::make_unique<NotificationSdkStandIn>(*this);
    urlOpener = std::make_unique<UrlOpenerStandIn>(*this);
}

DeviceServices::~DeviceServices() = default;

bool DeviceServices::UnderCI() {
    const char* ci = std::getenv("CI");
    // The comparison is case-sensitive: "0", "false" and an empty value mean no CI, but "False"
    // means CI.
    return ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0;
}

bool DeviceServices::EnableDesktop() {
    if (UnderCI()) return false;
    m_desktop = true;
    m_rumble.Open();
    return true;
}

void DeviceServices::KeepNotificationsIn(const std::filesystem::path& file) {
    // Does nothing when `notifications` holds another implementation.
    if (auto* local = dynamic_cast<NotificationSdkStandIn*>(notifications.get())) local->KeepIn(file);
}

void DeviceServices::Poll() {
    // Reminders are due to the minute: a look once a second is plenty.
    const auto now = std::chrono::steady_clock::now();
    // The steady clock spaces the looks, so changing the wall clock cannot stall them; due times
    // are still compared with the wall clock.
    if (now - m_lastPoll < std::chrono::seconds(1)) return;
    m_lastPoll = now;
    if (auto* local = dynamic_cast<NotificationSdkStandIn*>(notifications.get()))
        local->ShowDue(std::chrono::system_clock::now());
}

void DeviceServices::Rumble(float low, float high, float seconds) {
    if (!m_desktop || seconds <= 0) return;
    // Seconds become whole milliseconds: 0.25 gives 250.
    m_rumble.Rumble(low, high, uint32_t(std::lround(seconds * 1000)));
}

namespace {

// Appends `entry` stamped with the frame and game time, keeping at most the capacity.
template <class T>
void Append(std::deque<T>& list, T entry) {
    // With no engine, frame and time stay 0.
    if (Engine::Exists()) {
        entry.frame = Engine::Get().time().frameCount;
        entry.time = Engine::Get().time().time;
    }
    list.push_back(std::move(entry));
    // One entry goes in per call, so dropping one is enough: the 2049th pushes out the first.
    if (list.size() > DeviceServices::kJournalCapacity) list.pop_front();
}

}  // namespace

void DeviceServices::Record(std::string text) { Append(m_journal, Effect{.text = std::move(text)}); }

void DeviceServices::RecordSound(std::string name, float volume) {
    Append(m_sounds, Sound{.name = std::move(name), .volume = volume});
}

}  // namespace pw
