#pragma once
// Stand-in for the local-notification service on a desktop. The schedule is kept in a JSON file of
// the data folder once KeepIn is called (memory only before), so it outlives the process as a
// phone's service does; the console's `device` command lists it. While the game runs with the
// desktop enabled, a reminder that falls due is shown through the desktop's notification service
// (notify-send on the session bus, when both are there) and moves to its next repeat.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/NotificationSdk.h"

namespace pw {

class DeviceServices;

class NotificationSdkStandIn final : public NotificationSdk {
public:
    explicit NotificationSdkStandIn(DeviceServices& services) : m_services(services) {}

    bool OpenedFromNotification() const override { return m_openedFromNotification; }
    void CancelAllNotifications() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const ScheduledNotification& n) override;
    std::vector<int> ReplaceAll(const std::vector<ScheduledNotification>& all) override;
    std::vector<ScheduledNotification> Scheduled() const override;

    /// Marks this launch as opened from a reminder (the `--from-reminder` flag, tests).
    void SetOpenedFromNotification(bool b) { m_openedFromNotification = b; }
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }

    /// Reads the schedule kept in `file` (a missing file is an empty schedule; a broken one is logged,
    /// moved aside and replaced) and rewrites it at every change from now on.
    void KeepIn(const std::filesystem::path& file);
    /// Shows every reminder due at `now` (device local time) through the desktop and moves it to its
    /// next repeat. Nothing when the desktop is not enabled.
    void ShowDue(std::chrono::system_clock::time_point now);

private:
    struct Entry {
        int id;
        ScheduledNotification n;
    };
    int Add(const ScheduledNotification& n);  // recorded, not saved
    void Save();
    void Show(const ScheduledNotification& n);
    void ReapNotifiers();  // finished notifier processes

    DeviceServices& m_services;
    std::vector<NotificationChannel> m_channels;
    std::vector<Entry> m_entries;
    int m_nextId = 1;
    bool m_openedFromNotification = false;
    std::filesystem::path m_file;
    std::string m_saved;  // the file's text as last read or written: an unchanged schedule is not written
    std::vector<int> m_children;  // notifier processes not yet reaped
};

}  // namespace pw
