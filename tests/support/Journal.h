#pragma once
// What the game did, read from the services' own journals in the current engine: the sounds asked
// for and the device effects (Engine::device()), and the analytics events (the SDK's queue). What came
// after the last Mark() counts; without one, everything since the engine started.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include "analytics/EventCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/system/DeviceServices.h"

namespace pw::test {

/// The device effect of the haptics' light shake (a good placed or erased, a level won).
inline constexpr const char* kLightShake = "SetVibrator VibratorAndroid 15 30 -1";

class Journal {
public:
    /// Forgets everything so far.
    void Mark() {
        DeviceServices& d = Engine::Get().device();
        m_sounds = Stamp(d.SoundsPlayed());
        m_effects = Stamp(d.Journal());
        m_events = AllEvents().size();
    }

    /// "box open 0.75": each sound asked for, its name and volume.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const DeviceServices::Sound& s : After(Engine::Get().device().SoundsPlayed(), m_sounds))
            out.push_back(fmt::format("{} {}", s.name, s.volume));
        return out;
    }
    /// "SetVibrator VibratorAndroid 15 30 -1": each device effect.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const DeviceServices::Effect& e : After(Engine::Get().device().Journal(), m_effects))
            out.push_back(e.text);
        return out;
    }
    std::vector<AnalyticsEvent> Events() const {
        std::vector<AnalyticsEvent> all = AllEvents();
        all.erase(all.begin(), all.begin() + std::min(m_events, all.size()));
        return all;
    }

    int Sound(std::string_view line) const { return Count(Sounds(), line); }
    int Effect(std::string_view line) const { return Count(Effects(), line); }
    /// The game times of the sound `line`, oldest first.
    std::vector<float> SoundTimes(std::string_view line) const {
        std::vector<float> out;
        for (const DeviceServices::Sound& s : After(Engine::Get().device().SoundsPlayed(), m_sounds))
            if (fmt::format("{} {}", s.name, s.volume) == line) out.push_back(s.time);
        return out;
    }
    /// The game time of the last sound `line`, or -1.
    float SoundTime(std::string_view line) const {
        const std::vector<float> t = SoundTimes(line);
        return t.empty() ? -1 : t.back();
    }
    /// How many sounds of clip `name`, at any volume.
    int SoundsOf(std::string_view name) const {
        int n = 0;
        for (const DeviceServices::Sound& s : After(Engine::Get().device().SoundsPlayed(), m_sounds))
            n += s.name == name;
        return n;
    }

    /// How many events equal the one catalogue operation `op` sends with `args`. Operations whose
    /// events are the same (PE_FailScreen_Retry and PE_ClickRetryTimes) count each other's.
    template <class... Args>
    int Sent(std::string_view op, const Args&... args) const {
        int n = 0;
        for (const AnalyticsEvent& e : Events()) n += IsEvent(e, op, args...);
        return n;
    }
    /// Where the last such event stands among Events(), or -1.
    template <class... Args>
    long SentAt(std::string_view op, const Args&... args) const {
        const std::vector<AnalyticsEvent> events = Events();
        long at = -1;
        for (size_t i = 0; i < events.size(); ++i)
            if (IsEvent(events[i], op, args...)) at = static_cast<long>(i);
        return at;
    }
    /// "Start"/"Complete"/... as the queue writes a row's status.
    static const char* StatusName(CatalogueRow::Status s) {
        constexpr const char* kNames[] = {"", "Start", "Complete", "Fail", "Source", "Sink"};
        return kNames[static_cast<int>(s)];
    }

private:
    // Whether `e` is the event of `op`'s catalogue row filled with `args`.
    template <class... Args>
    static bool IsEvent(const AnalyticsEvent& e, std::string_view op, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{Text(args)...};
        const CatalogueRow* row = FindCatalogueRow(op, texts.size());
        if (!row) {
            ADD_FAILURE() << op << " with " << texts.size() << " arguments is no catalogue operation";
            return false;
        }
        const CatalogueEvent want = FillCatalogueRow(*row, texts);
        return e.texts == want.texts && e.value == want.value && e.status == StatusName(row->status);
    }
    template <class List>
    static size_t Stamp(const List& l) {
        return l.size();
    }
    template <class List>
    static std::vector<typename List::value_type> After(const List& l, size_t from) {
        return {l.begin() + static_cast<long>(std::min(from, l.size())), l.end()};
    }
    static std::vector<AnalyticsEvent> AllEvents() {
        const AnalyticsQueue* q = Engine::Get().analytics().queue();
        return q ? q->Events() : std::vector<AnalyticsEvent>{};
    }
    static int Count(const std::vector<std::string>& lines, std::string_view line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    static std::string Text(int v) { return std::to_string(v); }
    static std::string Text(bool b) { return b ? "true" : "false"; }
    static std::string Text(const std::string& s) { return s; }
    static std::string Text(const char* s) { return s; }

    size_t m_sounds = 0;
    size_t m_effects = 0;
    size_t m_events = 0;
};

}  // namespace pw::test
