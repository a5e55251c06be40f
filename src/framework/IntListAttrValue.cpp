/*
 * Keeps a list of integers in step with its stored text. Load parses the PlayerPrefs string and
 * Store formats the list back, while each editing method changes m_value in memory first and then
 * calls Save, so the entry is rewritten whole every time.
 */
#include "framework/IntListAttrValue.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "platform/store/PlayerPrefs.h"

namespace pw {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A signed 32-bit decimal with an optional sign; anything else (letters, overflow) is 0.
int ParsePiece(std::string_view piece) {
    const bool plus = !piece.empty() && piece.front() == '+';
    if (plus) piece.remove_prefix(1);
    // Without the second test "+-5" would read as -5 once its plus is gone; it counts as malformed
    // and gives 0.
    if (piece.empty() || (plus && piece.front() == '-')) return 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Stopping before the end of the piece also counts as failure, so "12a" is 0, not 12.
    return (ec == std::errc() && end == piece.data() + piece.size()) ? value : 0;
}

}  // namespace

std::vector<int> IntListAttrValue::Parse(std::string_view text) {
    std::vector<int> values;
    for (;;) {
        const size_t bar = text.find('|');
        // On the last piece bar is npos, and substr then takes all the remaining text.
        const std::string_view piece = Trim(text.substr(0, bar));
        if (!piece.empty()) values.push_back(ParsePiece(piece));
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return values;
}

std::string IntListAttrValue::Format(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += std::to_string(v) + "|";
    // Drops the bar after the last number; the test matters because pop_back on an empty string is
    // undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<int> IntListAttrValue::Load(const std::string& name, const std::string& defaultValue) {
    return Parse(PlayerPrefs::GetString(name, defaultValue));
}

void IntListAttrValue::Store(const std::string& name, const std::vector<int>& value) {
    PlayerPrefs::SetString(name, Format(value));
}

void IntListAttrValue::Add(int v) {
    m_value.push_back(v);
    Save();
}

void IntListAttrValue::Remove(int v) {
    if (auto it = std::find(m_value.begin(), m_value.end(), v); it != m_value.end()) m_value.erase(it);
    Save();
}

void IntListAttrValue::Clear() {
    m_value.clear();
    Save();
}

void IntListAttrValue::RemoveDuplicate() {
    std::unordered_set<int> seen;
    std::vector<int> kept;
    for (int v : m_value) {
        // insert reports true only for a value not seen before, so 3, 1, 3 keeps 3, 1.
        if (seen.insert(v).second) kept.push_back(v);
    }
    m_value = std::move(kept);
    Save();
}

bool IntListAttrValue::Contains(int v) const {
    return std::find(m_value.begin(), m_value.end(), v) != m_value.end();
}

}  // namespace pw
