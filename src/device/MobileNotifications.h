#pragma once
// Daily reminders that invite the player back. At every launch the earlier series is withdrawn and a
// fresh one scheduled through the device's local-notification service: message n (1-based) first
// fires at 02:00 on the n-th day after today's date in UTC+8 and repeats daily. A launch from a
// reminder is reported (DE_PushEnter). Exists once and survives scene changes.
#include <chrono>
#include <functional>
#include <vector>

#include "device/MessageContent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/sdk/NotificationSdk.h"

namespace pw {

class MobileNotifications final : public BehaviourOf<MobileNotifications> {
public:
    static constexpr InstanceSlot<MobileNotifications> Instance{};

    /// The messages, in order; the built-in list is used (and stored here) when empty.
    std::vector<MessageContent> Messages;
    /// The clock read at launch (the system clock unless a test sets one).
    std::function<std::chrono::system_clock::time_point()> Clock;

    static const std::vector<MessageContent>& BuiltInMessages();
    /// The channel the reminders go to ("channel_id").
    static NotificationChannel Channel();

    void Awake() override;
    /// The scheduling sequence, once at launch.
    void Start() override;
    void OnDestroy() override;

    /// Withdraws every reminder and schedules the series from the clock's current date in UTC+8.
    void ScheduleReminders();
};

}  // namespace pw
