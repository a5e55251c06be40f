#pragma once
// The debug log. Everything goes through one spdlog logger named "packwise" that writes to standard
// error; tests attach a LogCapture to read what was logged.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

/// The game's logger (created on first use, writes to stderr). Every message leaves as one line of
/// valid UTF-8 (OneLogLine), so a tool reading the log line by line reads each message whole.
spdlog::logger& Log();

/// `text` as one log line: newlines and carriage returns written as \n and \r, other control
/// characters and every byte that is not part of valid UTF-8 (raw bytes of a damaged file) as \xHH.
std::string OneLogLine(std::string_view text);

/// Captures every log line while alive (and keeps it off stderr when `quiet`), for tests.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every message logged since construction, oldest first (payload only, no prefix).
    std::vector<std::string> Lines() const;
    /// True when some captured line contains `text`.
    bool Contains(const std::string& text) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace pw
