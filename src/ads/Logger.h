#pragma once
// The ad layer's diagnostics. Every line is "[ads]" followed by the value, written to the debug log
// only while Enable is on (a switch of the current engine); with DEBUG on it is also shown as a toast. Both
// switches are off unless a build or the console turns them on, so the ad layer is silent by default.
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

#include "platform/core/EngineField.h"

namespace pw {

class Logger {
public:
    struct Switches {
        bool enable = false;
        bool debug = false;
    };
    static constexpr EngineField<&Switches::enable> Enable{};
    static constexpr EngineField<&Switches::debug> DEBUG{};

    template <class T>
    static void Log(const T& value) {
        Write(0, fmt::format("{}", value));
    }
    template <class T>
    static void LogWarning(const T& value) {
        Write(1, fmt::format("{}", value));
    }
    template <class T>
    static void LogError(const T& value) {
        Write(2, fmt::format("{}", value));
    }

private:
    static void Write(int level, const std::string& text);
};

}  // namespace pw
