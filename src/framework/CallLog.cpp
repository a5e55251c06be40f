/*
 * Keeps recorded calls in one process-wide queue, which Record appends to and the queries scan.
 */
#include "framework/CallLog.h"

#include "platform/core/Engine.h"

namespace pw {

namespace {
std::deque<CallLog::Entry>& Journal() {
    // Built on first use, so a call made during static initialisation already finds a journal.
    static std::deque<CallLog::Entry> journal;
    return journal;
}
}  // namespace

void CallLog::Record(std::string text) {
    Entry e{std::move(text), 0, 0};
    if (Engine::Exists()) {
        e.time = Engine::Get().time().time;
        e.frame = Engine::Get().time().frameCount;
    }
    auto& j = Journal();
    // Dropping before appending keeps the size within kCapacity: with 4096 entries held, the next
    // call removes the oldest and the size stays 4096.
    if (j.size() >= kCapacity) j.pop_front();
    j.push_back(std::move(e));
}

const std::deque<CallLog::Entry>& CallLog::Entries() { return Journal(); }

std::vector<std::string> CallLog::Lines(std::string_view prefix) {
    std::vector<std::string> out;
    for (const Entry& e : Journal())
        if (std::string_view(e.text).starts_with(prefix)) out.push_back(e.text);
    return out;
}

int CallLog::Count(std::string_view text) {
    int n = 0;
    for (const Entry& e : Journal())
        if (e.text == text) ++n;
    return n;
}

std::optional<CallLog::Entry> CallLog::Last(std::string_view text) {
    const auto& j = Journal();
    // Walks from the back so that the first match is the newest.
    for (auto it = j.rbegin(); it != j.rend(); ++it)
        if (it->text == text) return *it;
    return std::nullopt;
}

void CallLog::Clear() { Journal().clear(); }

}  // namespace pw
