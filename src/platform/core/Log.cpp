#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace pw {

namespace {

// The logger writes to a fan-out sink, so captures can join and leave while it lives.
struct LogSinks {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanout = std::make_shared<spdlog::sinks::dist_sink_mt>();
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
    static LogSinks sinks;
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
