/*
 * Schedules the daily reminders when the manager starts. ScheduleReminders reports an opening from
 * a notification, works out a base time from the current day, registers the channel and hands the
 * service one notification per message. Messages left empty are filled from BuiltInMessages first.
 */
#include "device/MobileNotifications.h"

#include "analytics/GAWrapper.h"
#include "framework/SceneSingleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/DeviceServices.h"
#include "profile/UTC.h"

namespace pw {

namespace {
// Shared by the channel and each notification; the two must match for a reminder to use this
// channel's settings.
constexpr const char* kChannelId = "channel_id";
constexpr const char* kLargeIcon = "icon_0";
constexpr auto kFireHour = std::chrono::hours(2);
}  // namespace

const std::vector<MessageContent>& MobileNotifications::BuiltInMessages() {
    static const std::vector<MessageContent> messages = {
        {"Time to relax your brain!", "Can you pack all the goods?\U0001F914"},
        {"\U0001F4A1Time to solve the puzzle!", "Check your intelligence!\U0001F601"},
        {"Are you a puzzle master?", "\U0001F440Do not hesitate!Prove yourself now! \U0001F440"},
        {"\u2757We need an assistant now!", "\U0001F4E6Don\u2019t let the goods fall out!"},
        {"\U0001F525Come join the challenge!", "\u26D3Connect each belt carefully!"},
    };
    return messages;
}

NotificationChannel MobileNotifications::Channel() {
    NotificationChannel c;
    c.Id = kChannelId;
    c.Name = "Default Channel";
    c.Description = "Generic notifications";
    c.importance = NotificationChannel::Importance::High;
    c.EnableVibration = true;
    c.CanShowBadge = false;
    c.EnableLights = false;
    c.CanBypassDnd = false;
    c.LockScreenVisibility = 0;  // private
    return c;
}

void MobileNotifications::Awake() { ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes); }
void MobileNotifications::OnDestroy() { ReleaseInstance(Instance, this); }

void MobileNotifications::Start() {
    // Only the instance holding the slot schedules; a duplicate would replace the schedule again.
    if (Instance != this) return;
    ScheduleReminders();
}

void MobileNotifications::ScheduleReminders() {
    NotificationSdk& service = *Engine::Get().device().notifications;
    if (service.OpenedFromNotification())
        if (GAWrapper* ga = GAWrapper::Instance) ga->DE_PushEnter();
    // Clock, when set, stands in for the system time.
    const auto now = Clock ? Clock() : std::chrono::system_clock::now();
    const auto east8 = std::chrono::floor<std::chrono::seconds>(UTC::GetEastEighthDistrictDateTime(now));
    Log().debug("{}", FormatDateTime(east8));
    // Flooring to days drops the time of day: with east8 at Monday 04:30, base is Monday 02:00.
    const ScheduledNotification::DateTime base = std::chrono::floor<std::chrono::days>(east8) + kFireHour;

    service.RegisterChannel(Channel());
    if (Messages.empty()) Messages = BuiltInMessages();
    // The whole schedule replaces the old one at once: the desktop's service writes its file once.
    std::vector<ScheduledNotification> schedule;
    schedule.reserve(Messages.size());
    for (size_t i = 0; i < Messages.size(); ++i) {
        ScheduledNotification& n = schedule.emplace_back();
        n.Title = Messages[i].Title;
        n.Text = Messages[i].Text;
        n.LargeIcon = kLargeIcon;
        // The first message falls on the day after base, the second a day later, and so on. From a
        // Monday base they start on Tuesday 02:00 and Wednesday 02:00. The added day keeps the
        // first reminder ahead of east8 at any hour; even at 23:59 it is still two hours away.
        n.FireTime = base + std::chrono::days(i + 1);
        n.RepeatInterval = std::chrono::days(1);
        n.ChannelId = kChannelId;
    }
    service.ReplaceAll(schedule);
}

}  // namespace pw
