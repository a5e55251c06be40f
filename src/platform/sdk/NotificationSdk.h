#pragma once
// The device's local-notification service as the game sees it: channels, notifications scheduled
// at a plain date-time (read in the device's local time) with a repeat interval, cancelling, and
// whether the app was opened from one of its notifications. The engine owns one
// (Engine::device().notifications); the stand-in is NotificationSdkStandIn.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace pw {

struct NotificationChannel {
    enum class Importance { None, Low, Default, High };
    std::string Id, Name, Description;
    Importance importance = Importance::Default;
    bool EnableVibration = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool CanBypassDnd = false;
    std::vector<int64_t> VibrationPattern;  ///< empty: none
    int LockScreenVisibility = 0;           ///< the service's value; 0 is private
};

struct ScheduledNotification {
    /// A wall-clock reading without a zone, as handed to the service.
    using DateTime = std::chrono::local_time<std::chrono::seconds>;
    std::string Title, Text;
    std::string LargeIcon;  ///< icon resource name; empty: none
    std::string SmallIcon;  ///< empty: the service's default
    DateTime FireTime{};
    std::chrono::seconds RepeatInterval{0};  ///< 0: once
    std::string ChannelId;
};

class NotificationSdk {
public:
    virtual ~NotificationSdk() = default;
    /// True when this launch came from tapping one of the app's notifications.
    virtual bool OpenedFromNotification() const = 0;
    /// Withdraws every notification of the app, scheduled or shown.
    virtual void CancelAllNotifications() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules `n`; answers its id.
    virtual int Schedule(const ScheduledNotification& n) = 0;
    /// Withdraws every notification of the app and schedules `all` in their order, as one change
    /// (a service that keeps its schedule writes it once); answers their ids.
    virtual std::vector<int> ReplaceAll(const std::vector<ScheduledNotification>& all) {
        CancelAllNotifications();
        std::vector<int> ids;
        ids.reserve(all.size());
        for (const ScheduledNotification& n : all) ids.push_back(Schedule(n));
        return ids;
    }
    /// Everything scheduled, in the order it was scheduled.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

/// "yyyy-MM-dd HH:mm:ss" of `t`.
std::string FormatDateTime(ScheduledNotification::DateTime t);

}  // namespace pw
