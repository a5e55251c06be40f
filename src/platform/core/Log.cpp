#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace pw {

namespace {

// Length of the sequence at `s[i]` that a log line keeps as it is (a valid UTF-8 character that is
// not a control character other than tab), or 0 when it is escaped.
size_t KeptAsIs(std::string_view s, size_t i) {
    const auto b = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return (c >= 0x20 && c != 0x7f) || c == '\t' ? 1 : 0;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xbf;  // the bounds of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        if (c == 0xe0) lo = 0xa0;  // no overlong forms
        if (c == 0xed) hi = 0x9f;  // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) lo = 0x90;
        if (c == 0xf4) hi = 0x8f;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xbf) return 0;
    return n;
}

bool IsOneLine(std::string_view s) {
    for (size_t i = 0, n = 0; i < s.size(); i += n)
        if ((n = KeptAsIs(s, i)) == 0) return false;
    return true;
}

// The logger's fan-out: every message reaches the sinks as OneLogLine, copied only when it needs it.
class OneLineSink : public spdlog::sinks::dist_sink_mt {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const std::string_view text(msg.payload.data(), msg.payload.size());
        if (IsOneLine(text)) return spdlog::sinks::dist_sink_mt::sink_it_(msg);
        const std::string line = OneLogLine(text);
        spdlog::details::log_msg copy = msg;
        copy.payload = spdlog::string_view_t(line.data(), line.size());
        spdlog::sinks::dist_sink_mt::sink_it_(copy);
    }
};

// The logger writes to a fan-out sink, so captures can join and leave while it lives.
struct LogSinks {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanout = std::make_shared<OneLineSink>();
    std::shared_ptr<spdlog::sinks::sink> stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;
    std::mutex mutex;
    int quietCaptures = 0;  // stderr stays silent while any quiet capture is alive

    LogSinks() {
        stderrSink->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        fanout->add_sink(stderrSink);
        logger = std::make_shared<spdlog::logger>("packwise", fanout);
        logger->set_level(spdlog::level::debug);
        stderrSink->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
        spdlog::register_logger(logger);
    }

    void SetQuiet(int delta) {
        std::lock_guard lock(mutex);
        quietCaptures += delta;
        stderrSink->set_level(quietCaptures > 0 ? spdlog::level::off : spdlog::level::info);
    }
};

LogSinks& Sinks() {
    static LogSinks sinks;  // process-wide: the process has one stderr, and every engine writes to it
    return sinks;
}

// Keeps each message's payload, without the time and level prefix.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return m_lines;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        m_lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    std::vector<std::string> m_lines;
};

}  // namespace

spdlog::logger& Log() { return *Sinks().logger; }

std::string OneLogLine(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0, n = 0; i < text.size(); i += n) {
        if ((n = KeptAsIs(text, i)) > 0) {
            out.append(text.substr(i, n));
            continue;
        }
        n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

struct LogCapture::State {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    bool quiet = false;
};

LogCapture::LogCapture(bool quiet) : m_state(std::make_shared<State>()) {
    m_state->quiet = quiet;
    if (quiet) Sinks().SetQuiet(+1);
    Sinks().fanout->add_sink(m_state->sink);
}

LogCapture::~LogCapture() {
    Sinks().fanout->remove_sink(m_state->sink);
    if (m_state->quiet) Sinks().SetQuiet(-1);
}

std::vector<std::string> LogCapture::Lines() const { return m_state->sink->Lines(); }

bool LogCapture::Contains(const std::string& text) const {
    const auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace pw
