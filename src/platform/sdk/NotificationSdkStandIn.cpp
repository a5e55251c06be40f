/*
 * Keeps the app's reminders as a list in memory, mirrors that list to a JSON file and shows the
 * entries that fall due through the desktop's notifier. KeepIn names the file and loads it; until
 * then Save does nothing and the list lives in memory alone. Scheduling and cancelling change the
 * list first and then call Save, which skips the disk when the text is the one last loaded or
 * written. ShowDue has to be called with the current time for a reminder to appear: it shows what
 * is due, moves repeating entries on, drops the others and saves.
 */
#include "platform/sdk/NotificationSdkStandIn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/system/DeviceServices.h"

// POSIX leaves this declaration to the program. Show passes it on so that the notifier inherits
// the environment, the session bus address included.
extern char** environ;

namespace pw {

using DateTime = ScheduledNotification::DateTime;

// The saved schedule uses this layout too, so it must stay readable by ParseDateTime. Rounding
// down to the day, not towards zero, keeps the time of day positive for dates before 1970.
std::string FormatDateTime(DateTime t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{t - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()), hms.hours().count(), hms.minutes().count(),
                       hms.seconds().count());
}

namespace {

std::optional<DateTime> ParseDateTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    // Catches trailing text: a seventh item is read from "2025-03-09 07:05:00x", so the count is 7
    // and the reading is refused.
    char tail;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return {};
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(unsigned(mo)),
                                          std::chrono::day(unsigned(d))};
    // sscanf checks digits, not ranges; ok() refuses dates such as 2025-02-30.
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return {};
    return std::chrono::local_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(s);
}

// The instant at which the wall-clock reading `t` occurs in the device's zone.
std::chrono::system_clock::time_point OnDeviceClock(DateTime t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{t - day};
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 2025-03-09 becomes 125, 2, 9.
    tm.tm_year = int(ymd.year()) - 1900;
    tm.tm_mon = int(unsigned(ymd.month())) - 1;
    tm.tm_mday = int(unsigned(ymd.day()));
    tm.tm_hour = int(hms.hours().count());
    tm.tm_min = int(hms.minutes().count());
    tm.tm_sec = int(hms.seconds().count());
    // A negative value leaves it to mktime to find out whether daylight saving time applies on
    // that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace

void NotificationSdkStandIn::CancelAllNotifications() {
    m_services.Record("CancelAllNotifications");
    m_entries.clear();
    Save();
}

// Registering an id again replaces the earlier channel and puts it last. Channels are not part of
// the saved file.
void NotificationSdkStandIn::RegisterChannel(const NotificationChannel& channel) {
    m_services.Record("RegisterChannel " + channel.Id);
    std::erase_if(m_channels, [&](const NotificationChannel& c) { return c.Id == channel.Id; });
    m_channels.push_back(channel);
}

// Journals and appends without saving, so that ReplaceAll can add many entries and write once. Ids
// keep counting up after a cancel, so one is not handed out twice by this object.
int NotificationSdkStandIn::Add(const ScheduledNotification& n) {
    m_services.Record(fmt::format("ScheduleNotification {} {}", FormatDateTime(n.FireTime), n.Title));
    const int id = m_nextId++;
    m_entries.push_back({id, n});
    return id;
}

int NotificationSdkStandIn::Schedule(const ScheduledNotification& n) {
    const int id = Add(n);
    Save();
    return id;
}

// Clears the list here because CancelAllNotifications would save an empty schedule first. Three
// reminders cost at most one write, where the base class's way could take four.
std::vector<int> NotificationSdkStandIn::ReplaceAll(const std::vector<ScheduledNotification>& all) {
    m_services.Record("CancelAllNotifications");
    m_entries.clear();
    std::vector<int> ids;
    ids.reserve(all.size());
    for (const ScheduledNotification& n : all) ids.push_back(Add(n));
    Save();
    return ids;
}

std::vector<ScheduledNotification> NotificationSdkStandIn::Scheduled() const {
    std::vector<ScheduledNotification> out;
    for (const Entry& e : m_entries) out.push_back(e.n);
    return out;
}

// Replaces whatever is in memory with the file's entries, so it belongs before the first Schedule.
// Ids are not stored in the file; loaded entries get fresh ones.
void NotificationSdkStandIn::KeepIn(const std::filesystem::path& file) {
    m_file = file;
    m_entries.clear();
    m_saved.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // nothing scheduled yet
    // The raw text is kept so that Save can tell whether the file already says the same.
    m_saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    try {
        const auto doc = nlohmann::json::parse(m_saved);
        // title, text and fireTime are required, and at() throws without them; the other fields
        // fall back to empty or 0. One bad entry rejects the whole file through the handler below.
        for (const auto& item : doc.at("notifications")) {
            ScheduledNotification n;
            n.Title = item.at("title").get<std::string>();
            n.Text = item.at("text").get<std::string>();
            n.LargeIcon = item.value("largeIcon", "");
            n.SmallIcon = item.value("smallIcon", "");
            const auto fire = ParseDateTime(item.at("fireTime").get<std::string>());
            if (!fire) throw std::runtime_error("fireTime is not \"yyyy-MM-dd HH:mm:ss\"");
            n.FireTime = *fire;
            n.RepeatInterval = std::chrono::seconds(item.value("repeatSeconds", int64_t(0)));
            n.ChannelId = item.value("channel", "");
            m_entries.push_back({m_nextId++, std::move(n)});
        }
    } catch (const std::exception& e) {
        // A damaged schedule is only reminders: keep the file for a look and start empty.
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        Log().error("device: reminder schedule {} is unreadable ({}); moved to {}, starting empty",
                    file.string(), e.what(), aside.string());
        // Entries read before the fault are dropped too. With m_saved empty, the next Save writes
        // a new file.
        m_entries.clear();
        m_saved.clear();
    }
}

void NotificationSdkStandIn::Save() {
    if (m_file.empty()) return;
    nlohmann::ordered_json doc;
    doc["notifications"] = nlohmann::ordered_json::array();
    for (const Entry& e : m_entries) {
        doc["notifications"].push_back({{"title", e.n.Title},
                                        {"text", e.n.Text},
                                        {"largeIcon", e.n.LargeIcon},
                                        {"smallIcon", e.n.SmallIcon},
                                        {"fireTime", FormatDateTime(e.n.FireTime)},
                                        {"repeatSeconds", e.n.RepeatInterval.count()},
                                        {"channel", e.n.ChannelId}});
    }
    // A start rewrites the same schedule on the same day: the file already says it (replacing a file
    // costs the disk a flush, some milliseconds of every start on a busy one).
    const std::string text = doc.dump(2) + '\n';
    if (text == m_saved) return;
    // Written beside and renamed over, so a kill mid-write never leaves half a schedule.
    std::filesystem::path tmp = m_file;
    // The temporary file sits in the same folder, as a rename cannot cross file systems. The inner
    // block closes the stream before the rename.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            Log().warn("device: cannot write the reminder schedule to {}", tmp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, m_file, ec);
    if (ec) {
        Log().warn("device: cannot replace {} ({})", m_file.string(), ec.message());
        return;
    }
    // Updated after the rename succeeded, so that after a failure the next Save tries again.
    m_saved = text;
}

// An entry due exactly at `now` is shown. One that missed several repeats is shown once: due daily
// at 08:00 and two days late at 09:00, it moves on three days to tomorrow's 08:00. The step is
// added to the wall-clock reading, so a daily reminder keeps its local hour across a daylight
// saving change.
void NotificationSdkStandIn::ShowDue(std::chrono::system_clock::time_point now) {
    if (!m_services.desktop()) return;
    ReapNotifiers();
    bool changed = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (OnDeviceClock(it->n.FireTime) > now) {
            ++it;
            continue;
        }
        Show(it->n);
        changed = true;
        // This test also guards the loop below, which would not end with a repeat of zero or less.
        if (it->n.RepeatInterval.count() <= 0) {
            it = m_entries.erase(it);
            continue;
        }
        while (OnDeviceClock(it->n.FireTime) <= now) it->n.FireTime += it->n.RepeatInterval;
        ++it;
    }
    if (changed) Save();
}

void NotificationSdkStandIn::Show(const ScheduledNotification& n) {
    m_services.Record("ShowNotification " + n.Title);
#ifdef __EMSCRIPTEN__
    return;  // a page starts no processes: the schedule is listed only
#else
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus || DeviceServices::UnderCI())
        return;  // no desktop session: the schedule is listed only
    // The texts go as separate arguments to the notifier, never through a shell.
    std::vector<std::string> args = {"notify-send", "--app-name=Packwise", n.Title, n.Text};
    // argv points into the strings of `args`, which therefore must not change or go away before
    // the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) != 0) {
        Log().debug(
            "device: no desktop notification service (notify-send); reminders are listed by `device`");
        return;
    }
    // Remembered so that ReapNotifiers can collect the process; the main loop does not wait for it
    // here.
    m_children.push_back(pid);
#endif
}

// An ended child stays in the process table until waited for. WNOHANG returns at once: 0 means
// still running and keeps the pid for the next ShowDue, while the pid itself or -1 (no such child)
// removes it.
void NotificationSdkStandIn::ReapNotifiers() {
    std::erase_if(m_children, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace pw
