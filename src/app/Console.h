#pragma once
// The automation console: one command per line in, exactly one JSON line out per command (blank lines
// and lines starting with '#' get no answer). The protocol is documented in docs/console.md. The
// console drives the game only through the engine's frame loop and pointer events, as a player would;
// what it needs to know about the game comes through ConsoleHost.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/Math.h"

namespace pw {

/// What the console asks of the running game.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    /// The pixel that aims at a named target ("door", "box:0", "cell:0:1:2", ...), or an error text.
    virtual std::optional<Vector2> Point(const std::string& target, std::string& error) = 0;
    /// Presses and releases the visible UI button `name`; false with `error` when it cannot.
    virtual bool Click(const std::string& name, std::string& error) = 0;
    /// Starts level `n` (the controller's Play(n)).
    virtual void Play(int n) = 0;
    /// The stage is ready and the game is in its playing state.
    virtual bool Ready() = 0;
    /// The state object (see docs/console.md).
    virtual nlohmann::ordered_json State() = 0;
    /// Analytics events since the start.
    virtual nlohmann::ordered_json Events() = 0;
    /// Writes the current frame as PNG; false with `error` without a window.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    /// Runs one frame of 1/60 s (and renders it when there is a window).
    virtual void Frame() = 0;
};

class Console {
public:
    explicit Console(ConsoleHost& host) : m_host(host) {}

    /// Runs one command line; returns its answer, or an empty string for blank and comment lines.
    std::string Execute(const std::string& line);
    /// True once `quit` was answered.
    bool quitRequested() const { return m_quit; }

    /// Reads commands from `in` and answers on `out` until end of input or `quit`. Returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    /// Frames that `ready` and `play` wait at most (10 s).
    static constexpr int kReadyFrameLimit = 600;

private:
    nlohmann::ordered_json Dispatch(const std::string& cmd, const std::vector<std::string>& args);
    nlohmann::ordered_json Pointer(int type, const std::vector<std::string>& args, const std::string& cmd);
    nlohmann::ordered_json WaitReady();

    ConsoleHost& m_host;
    bool m_quit = false;
};

}  // namespace pw
