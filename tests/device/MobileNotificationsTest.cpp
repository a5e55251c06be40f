/*
 * Runs the reminder component through simulated launches of the game and checks which
 * notifications end up scheduled and stored. Each launch builds a new engine on the same schedule
 * file with a fixed clock, so state passes from one launch to the next only through that file. The
 * tests cover the first fire time in UTC+8, replacement of an earlier series, the number of file
 * writes, recovery from a broken file and the report sent after opening from a reminder. The last
 * one checks the rating request, which goes through the same device services.
 */
#include "device/MobileNotifications.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "analytics/GAWrapper.h"
#include "device/RateEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/NotificationSdkStandIn.h"
#include "platform/system/DeviceServices.h"
#include "profile/Game.h"
#include "support/Journal.h"

namespace pw {
namespace {

using namespace std::chrono;

// Builds an instant in UTC, so the expected UTC+8 times below do not depend on the zone of the
// machine running the tests.
sys_seconds Utc(int y, unsigned m, unsigned d, int h, int min) {
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min);
}

// One launch of the game: a fresh engine whose reminder schedule lives in `file`, the clock at
// `now`, the analytics catalogue and the reminder component, run for one frame.
class Launch {
public:
    Launch(const std::filesystem::path& file, sys_seconds now, bool fromReminder = false) {
        engine.emplace();
        // The schedule file and the opened-from-reminder flag are set before the component is
        // created, because it acts on both when it starts.
        engine->device().KeepNotificationsIn(file);
        Local().SetOpenedFromNotification(fromReminder);
        GameObject::Create("GAWrapper")->AddComponent<GAWrapper>();
        GameObject* go = GameObject::Create("MobileNotifications");
        // The object stays inactive while Clock is replaced, so the component does not start on
        // its default clock. Activating it and stepping one frame then runs it at `now`.
        go->SetActive(false);
        go->AddComponent<MobileNotifications>()->Clock = [now] { return system_clock::time_point(now); };
        go->SetActive(true);
        engine->Step();
    }
    // The engine is destroyed first, while the journal and log capture still exist. Member order
    // alone would destroy the journal before the engine.
    ~Launch() { engine.reset(); }
    NotificationSdkStandIn& Local() {
        // A reference cast, so a notification service of another type throws instead of yielding
        // null.
        return dynamic_cast<NotificationSdkStandIn&>(*engine->device().notifications);
    }
    std::vector<std::string> FireTimes() {
        std::vector<std::string> out;
        for (const auto& n : engine->device().notifications->Scheduled())
            out.push_back(FormatDateTime(n.FireTime));
        return out;
    }

    LogCapture log;
    std::optional<Engine> engine;
    test::Journal journal;  ///< what the services did
};

class MobileNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel out of each other's folder;
        // a leftover folder of the same name is emptied first.
        dir = std::filesystem::temp_directory_path() /
              ("pw-reminders-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "reminders.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir, file;
};

TEST_F(MobileNotificationsTest, TheSeriesStartsAt2OnTheDayAfterTodayInUtcPlus8) {
    struct Case {
        sys_seconds now;
        const char* first;
    };
    // Add eight hours to `now`, then take 02:00 on the following date: 20:00 on 31 December is
    // 04:00 on 1 January, so the series starts on 2 January. The cases share one file, so each
    // launch also has to replace the series stored by the previous case.
    for (const Case& c : {Case{Utc(2026, 3, 1, 23, 30), "2026-03-03 02:00:00"},    // already 2 March in UTC+8
                          Case{Utc(2026, 3, 1, 15, 59), "2026-03-02 02:00:00"},    // 23:59 on 1 March
                          Case{Utc(2026, 3, 1, 16, 0), "2026-03-03 02:00:00"},     // midnight in UTC+8
                          Case{Utc(2026, 12, 31, 20, 0), "2027-01-02 02:00:00"},   // the year turns
                          Case{Utc(2028, 2, 28, 1, 0), "2028-02-29 02:00:00"}}) {  // leap day
        Launch run(file, c.now);
        const auto times = run.FireTimes();
        ASSERT_EQ(times.size(), 5u);
        EXPECT_EQ(times[0], c.first);
        const auto all = run.engine->device().notifications->Scheduled();
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].FireTime - all[0].FireTime, days(i)) << "message " << i + 1;
            EXPECT_EQ(all[i].RepeatInterval, days(1));
            EXPECT_EQ(all[i].ChannelId, "channel_id");
            EXPECT_EQ(all[i].LargeIcon, "icon_0");
            EXPECT_EQ(all[i].Title, MobileNotifications::BuiltInMessages()[i].Title);
        }
    }
}

TEST_F(MobileNotificationsTest, EachLaunchReplacesTheSeriesEvenWhenTheClockChangedBetweenRuns) {
    {
        Launch first(file, Utc(2026, 3, 1, 10, 0));
        EXPECT_EQ(first.FireTimes().front(), "2026-03-02 02:00:00");
        ASSERT_EQ(first.Local().Channels().size(), 1u);
        EXPECT_EQ(first.Local().Channels()[0].Name, "Default Channel");
    }
    {
        Launch sameDay(file, Utc(2026, 3, 1, 11, 0));  // twice in a day: still one series
        EXPECT_EQ(sameDay.FireTimes().size(), 5u);
    }
    // The device's clock and zone both changed before the next run: the stored series is read back,
    // withdrawn, and the new one follows the new instant in UTC+8 whatever the device's zone.
    const char* oldTz = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv returned. The pointer is afterwards
    // only tested for null, to tell an unset TZ from an empty one.
    const std::string savedTz = oldTz ? oldTz : "";
    ::setenv("TZ", "America/Los_Angeles", 1);
    ::tzset();
    {
        // 17:00 UTC is 01:00 on 21 March in UTC+8, so the first reminder falls on the 22nd. In Los
        // Angeles it is still 20 March, so using the device's zone would give the 21st.
        Launch later(file, Utc(2026, 3, 20, 17, 0));
        EXPECT_EQ(later.FireTimes(), (std::vector<std::string>{"2026-03-22 02:00:00", "2026-03-23 02:00:00",
                                                               "2026-03-24 02:00:00", "2026-03-25 02:00:00",
                                                               "2026-03-26 02:00:00"}));
    }
    if (oldTz)
        ::setenv("TZ", savedTz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // What the data folder keeps is that one series.
    Engine engine;
    // This engine has no reminder component, so what it lists comes from the file alone.
    engine.device().KeepNotificationsIn(file);
    const auto kept = engine.device().notifications->Scheduled();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(FormatDateTime(kept[0].FireTime), "2026-03-22 02:00:00");
    // The emoji and the curly apostrophe show that non-ASCII text survives being stored and read
    // back.
    EXPECT_EQ(kept[3].Text, "\U0001F4E6Don\u2019t let the goods fall out!");
}

// How many times `file` was replaced (a schedule written beside it and renamed over it) while `run` ran.
template <class F>
int Replacements(const std::filesystem::path& file, F&& run) {
    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int fd = inotify_init1(IN_NONBLOCK);
    // The folder is watched rather than the file, since a watch on the file would stay with the
    // old inode after a rename.
    inotify_add_watch(fd, file.parent_path().c_str(), IN_MOVED_TO);
    run();
    int count = 0;
    alignas(inotify_event) char buf[4096];
    // One read can return several events of varying length, so the step is the header plus `len`
    // bytes of name. Only events naming `file` are counted.
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;
             p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
            count += file.filename() == reinterpret_cast<inotify_event*>(p)->name;
    close(fd);
    return count;
}

TEST_F(MobileNotificationsTest, ALaunchWritesTheScheduleOnceAndNotAtAllWhenTheFileHoldsItAlready) {
    // The launch is built and destroyed inside the callback, so writes made during shutdown count
    // too. The second launch falls on the same UTC+8 day and yields an identical series, hence no
    // write; the third moves the start to 3 March.
    EXPECT_EQ(Replacements(file, [&] { Launch first(file, Utc(2026, 3, 1, 10, 0)); }), 1);
    EXPECT_EQ(Replacements(file, [&] { Launch sameDay(file, Utc(2026, 3, 1, 11, 0)); }), 0);
    EXPECT_EQ(Replacements(file, [&] { Launch nextDay(file, Utc(2026, 3, 2, 10, 0)); }), 1);
    Engine engine;
    engine.device().KeepNotificationsIn(file);
    EXPECT_EQ(FormatDateTime(engine.device().notifications->Scheduled().at(0).FireTime),
              "2026-03-03 02:00:00");
}

TEST_F(MobileNotificationsTest, OnlyALaunchFromAReminderReportsIt) {
    for (bool fromReminder : {false, true}) {
        Launch run(file, Utc(2026, 3, 1, 10, 0), fromReminder);
        EXPECT_EQ(run.journal.Sent("DE_PushEnter"), fromReminder ? 1 : 0);
    }
}

TEST_F(MobileNotificationsTest, ABrokenScheduleIsMovedAsideAndReplaced) {
    // Well-formed JSON whose fire time is not a date. The temporary stream closes at the end of
    // this statement, so the text is on disk before the launch reads it.
    std::ofstream(file) << "{\"notifications\": [{\"title\": \"x\", \"fireTime\": \"soon\"}]}";
    Launch run(file, Utc(2026, 3, 1, 10, 0));
    EXPECT_TRUE(run.log.Contains("unreadable"));
    EXPECT_TRUE(std::filesystem::exists(dir / "reminders.json.corrupt"));
    EXPECT_EQ(run.FireTimes().size(), 5u);
}

TEST_F(MobileNotificationsTest, RatingAsksForTheStorePageAndOpensNothingWithoutADesktop) {
    Launch run(file, Utc(2026, 3, 1, 10, 0));
    RateEvent().Run();
    // The request is journalled even though opening the page fails without a desktop.
    EXPECT_EQ(run.engine->device().Journal().back().text,
              "OpenURL https://play.google.com/store/apps/details?id=com.packwise.game");
    EXPECT_FALSE(run.engine->device().desktop());
    EXPECT_FALSE(run.engine->device().urlOpener->OpenURL(RateEvent::StoreUrl()));
}

}  // namespace
}  // namespace pw
