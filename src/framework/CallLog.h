#pragma once
// A recorder for services whose real implementation is not in the game yet (screens, analytics,
// ads, sound, haptics). Each stand-in writes one line per call, e.g.
// "AudioManager.PlaySound SpawnDespawn 0.75", stamped with the game time and frame, so tests and
// the automation console can check what the game asked for and when. One process-wide journal,
// bounded: the oldest lines are dropped past `kCapacity`.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace pw {

class CallLog {
public:
    struct Entry {
        std::string text;  ///< "Class.Operation arg1 arg2"
        float time = 0;    ///< game time of the call (0 when no engine runs)
        long frame = 0;    ///< frame count of the call
    };
    static constexpr size_t kCapacity = 4096;

    /// Records `text` as one call.
    static void Record(std::string text);
    /// Records the call `what` ("Class.Operation") with its arguments, joined by single spaces.
    template <class... Args>
    static void Call(std::string_view what, const Args&... args) {
        std::string line(what);
        ((line += ' ', line += fmt::format("{}", args)), ...);
        Record(std::move(line));
    }

    /// Every recorded entry, oldest first.
    static const std::deque<Entry>& Entries();
    /// The texts of the entries, oldest first; with `prefix`, only those that start with it.
    static std::vector<std::string> Lines(std::string_view prefix = {});
    /// How many entries have exactly this text.
    static int Count(std::string_view text);
    static bool Contains(std::string_view text) { return Count(text) > 0; }
    /// The most recent entry with exactly this text, if any.
    static std::optional<Entry> Last(std::string_view text);
    /// Forgets everything (tests call this in their set-up).
    static void Clear();
};

}  // namespace pw
