#pragma once
// The automation console: one command per line in, exactly one JSON line out per command (blank lines
// and lines starting with '#' get no answer). The protocol is documented in docs/console.md. The
// console drives the game only through the engine's frame loop and pointer events, as a player would;
// what it needs to know about the game comes through ConsoleHost.
//
// Commands are rows of a table: name, arity, usage and a handler. The console's own commands (frames,
// tap, state, ...) are registered by its constructor; each game feature adds its rows from its own
// file under src/app/ (see GameCommands.h), never by editing this file:
//
//     console.Add({.name = "coins", .maxArgs = 1, .usage = "coins [N]",
//                  .handler = [](const CommandArgs& a) {
//                      if (a.size() == 1) Game::User().Coins.SetValue(a.Int(0, "N", 0));
//                      return CommandResult::Ok({{"coins", Game::User().Coins.Value()}}); }});
//
// Subcommands ("ads state", "ads sim fill", "ads close") are a group: `Group("ads", ...)` returns the
// group's own table, to which rows are added the same way (groups nest). The first word picks the row
// of the console's table, the next the row of the group, and so on; a group answers an unknown or
// missing subcommand with the usages of all its rows.
#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Math.h"

namespace pw {

/// What the console asks of the running game.
class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;
    /// The pixel that aims at a named target ("door", "box:0", "cell:0:1:2", ...), or an error text.
    virtual Result<Vector2> Point(const std::string& target) = 0;
    /// Presses and releases the visible UI button `name`, or says why it cannot.
    virtual Status Click(const std::string& name) = 0;
    /// Starts level `n` (the controller's Play(n)).
    virtual void Play(int n) = 0;
    /// The stage is ready and the game is in its playing state.
    virtual bool Ready() = 0;
    /// The game can start a level now, in any state (hall, playing, result): the boot is over and
    /// no level is being built. `play` waits for this first.
    virtual bool CanPlay() { return Ready(); }
    /// The state object (see docs/console.md).
    virtual nlohmann::ordered_json State() = 0;
    /// Analytics events since the start.
    virtual nlohmann::ordered_json Events() = 0;
    /// Writes the current frame as PNG; a failure without a window.
    virtual Status Screenshot(const std::string& file) = 0;
    /// Runs one frame of 1/60 s (and renders it when there is a window).
    virtual void Frame() = 0;
};

/// A command's answer: the fields of a success (the console puts "ok":true first) or a failure text.
/// The console prefixes a failure with the command's name ("frames: N must be ...").
class CommandResult {
public:
    /// Success with these fields (a JSON object; empty answers just {"ok":true}).
    static CommandResult Ok(nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    /// Failure naming what is wrong, without the command's name.
    static CommandResult Fail(std::string error);

    bool ok() const { return m_ok; }
    const nlohmann::ordered_json& fields() const { return m_fields; }
    const std::string& error() const { return m_error; }

private:
    bool m_ok = true;
    nlohmann::ordered_json m_fields = nlohmann::ordered_json::object();
    std::string m_error;
};

/// Thrown by the CommandArgs parsers (and by a handler if it likes); the console answers it as
/// CommandResult::Fail(what()). It never leaves Console::Execute.
struct CommandFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The arguments of one command (the words after the command's name), with parsers whose failures
/// end the command with an error naming the argument.
class CommandArgs {
public:
    CommandArgs(std::string command, std::vector<std::string> words)
        : m_command(std::move(command)), m_words(std::move(words)) {}

    /// The full command name, group words included ("ads sim").
    const std::string& command() const { return m_command; }
    size_t size() const { return m_words.size(); }
    const std::string& operator[](size_t i) const { return m_words.at(i); }
    const std::vector<std::string>& words() const { return m_words; }

    /// Argument `i` as a whole number in [min, max]; `what` names it in the error ("N"). Text
    /// beyond the range of long is refused like any other out-of-range value, never wrapped.
    long Int(size_t i, const char* what, long min, long max = std::numeric_limits<long>::max()) const;
    /// Argument `i` as a finite number.
    float Float(size_t i, const char* what) const;

private:
    std::string m_command;
    std::vector<std::string> m_words;
};

/// One row of a command table. Arity is checked before the handler runs; a wrong count answers
/// "NAME: usage: USAGE".
struct ConsoleCommand {
    std::string name;                                          ///< one word, unique within its table
    size_t minArgs = 0;                                        ///< fewest arguments
    size_t maxArgs = 0;                                        ///< most arguments
    std::string usage;                                         ///< "frames N", shown on errors
    std::function<CommandResult(const CommandArgs&)> handler;  ///< runs the command
};

/// A table of commands and nested groups, looked up by their first word.
class CommandTable {
public:
    /// Adds a row. Asserts on a duplicate or empty name or a missing handler (caller bugs); in
    /// release the later row is dropped with one log line.
    void Add(ConsoleCommand command);
    /// The group `name` (created on first use); its usage lists its rows' usages ("ads state |
    /// ads sim KIND | ads close"). Asserts when `name` is already a plain command.
    CommandTable& Group(const std::string& name);
    /// True when a row or group is called `name`.
    bool Has(const std::string& name) const;

    /// Runs `words` (name first) as a command of this table; `prefix` is the group path so far.
    CommandResult Run(const std::string& prefix, const std::vector<std::string>& words) const;
    /// Every row's usage, groups expanded, joined by " | ".
    std::string Usage() const;

private:
    struct Row {
        ConsoleCommand command;
        std::unique_ptr<CommandTable> group;  // set for groups
    };
    const Row* Find(const std::string& name) const;

    std::vector<Row> m_rows;  // in order of registration, so the usage reads as registered
    // What a group asked for under a plain command's name gets in a release build: never dispatched to.
    std::unique_ptr<CommandTable> m_orphan;
};

class Console {
public:
    /// Registers the console's own commands (docs/console.md).
    explicit Console(ConsoleHost& host);

    /// Adds a command row (see CommandTable::Add).
    void Add(ConsoleCommand command) { m_commands.Add(std::move(command)); }
    /// The group of subcommands `name` (see CommandTable::Group).
    CommandTable& Group(const std::string& name) { return m_commands.Group(name); }
    /// The game this console drives, for handlers that need a frame or a target.
    ConsoleHost& host() { return m_host; }

    /// Runs one command line; returns its answer, or an empty string for blank and comment lines.
    std::string Execute(const std::string& line);
    /// True once `quit` was answered.
    bool quitRequested() const { return m_quit; }

    /// Reads commands from `in` and answers on `out` until end of input or `quit`. Returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    /// Runs frames until the host is ready (the `ready` command); fails after kReadyFrameLimit.
    CommandResult WaitReady();

    /// Frames that `ready` and `play` wait at most (10 s).
    static constexpr int kReadyFrameLimit = 600;
    /// Most frames one `frames N` runs (10 minutes of frames), so a command always answers.
    static constexpr long kMaxFrames = 36'000;
    /// Most seconds one `wait S` waits (10 minutes).
    static constexpr double kMaxWaitSeconds = 600;
    /// Pointer ids a command may give.
    static constexpr long kMaxPointerId = 1'000'000;

private:
    void AddBuiltins();
    CommandResult Pointer(int type, const CommandArgs& args);

    ConsoleHost& m_host;
    CommandTable m_commands;
    bool m_quit = false;
};

}  // namespace pw
