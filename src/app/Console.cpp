/*
 * Runs a text console: one line in, one line of JSON out. Execute splits a line into words, a tree
 * of command tables finds the handler and checks the argument count, and the handler drives the
 * game through the host, advancing frames itself where a command needs time to pass. Handlers
 * report trouble by returning a failed result or by throwing CommandFailure from argument parsing,
 * and both end up as the same kind of answer. Run repeats this until the input ends or the quit
 * command sets a flag.
 */
#include "app/Console.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "profile/User.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// The white space that separates words; a line made only of it is blank. One set for both, so a
// line the blank test lets through always has a first word.
constexpr const char* kWhiteSpace = " \t\v\f\r\n";

// There is no quoting: a file name with a space in it becomes two words and fails the argument
// count of a command that takes one.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> out;
    for (std::string w; s >> w;) out.push_back(w);
    return out;
}

// The path ("cells[2].x") of the first number in `j` that is not finite, or empty. JSON has no
// such number: dumped, it would read as null, which no caller could tell from "none".
std::string NonFinitePath(const Json& j, const std::string& path) {
    // Integers are always finite, so only floating-point values need the test. A path is returned
    // for the first bad value in document order: {"cells":[{"x":1},{"x":NaN}]} gives "cells[1].x".
    if (j.is_number_float()) return std::isfinite(j.get<double>()) ? std::string() : path;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto p = NonFinitePath(it.value(), path.empty() ? it.key() : path + "." + it.key());
                !p.empty())
                return p;
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            if (auto p = NonFinitePath(j[i], path + "[" + std::to_string(i) + "]"); !p.empty()) return p;
    return {};
}

}  // namespace

// ---- results and arguments ------------------------------------------------------------------------

CommandResult CommandResult::Ok(Json fields) {
    CommandResult r;
    r.m_fields = std::move(fields);
    return r;
}

CommandResult CommandResult::Fail(std::string error) {
    CommandResult r;
    r.m_ok = false;
    r.m_error = std::move(error);
    return r;
}

// Throws CommandFailure on bad input, which CommandTable::Run turns into an answer, so a handler
// can use the value without a check. The index must be below the argument count; the table's
// minArgs guarantees that for the required ones.
long CommandArgs::Int(size_t i, const char* what, long min, long max) const {
    const std::string& text = (*this)[i];
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Covers text that is no number, leftovers as in "3x", values too large for a long, and the
    // limits, which are inclusive. std::from_chars takes no leading '+', so "+3" is refused.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) {
        // With no real upper limit, the message says ">= min" instead of printing the largest
        // long.
        const std::string range = max == std::numeric_limits<long>::max()
                                      ? ">= " + std::to_string(min)
                                      : "in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
        throw CommandFailure(std::string(what) + " must be a whole number " + range + ", not '" + text + "'");
    }
    return v;
}

float CommandArgs::Float(size_t i, const char* what) const {
    const std::string& text = (*this)[i];
    // std::stof throws both for text that is no number and for values out of range; the empty
    // catch lets those fall through to the one message below.
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        // std::stof stops quietly at leftovers ("1.5x" uses 3 of 4 characters) and accepts "inf"
        // and "nan", so both have to be tested here.
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw CommandFailure(std::string(what) + " must be a number, not '" + text + "'");
}

// ---- tables ---------------------------------------------------------------------------------------

const CommandTable::Row* CommandTable::Find(const std::string& name) const {
    for (const Row& r : m_rows)
        if (r.command.name == name) return &r;
    return nullptr;
}

bool CommandTable::Has(const std::string& name) const { return Find(name) != nullptr; }

void CommandTable::Add(ConsoleCommand command) {
    // A name with a space could not be reached, since input is split into single words, and a
    // second command with a taken name would be hidden behind the first, because Find returns the
    // first match.
    const bool valid = !command.name.empty() && command.name.find(' ') == std::string::npos &&
                       command.handler && command.minArgs <= command.maxArgs && !Has(command.name);
    // Stops a debug build at the mistake; with asserts disabled, the check below logs it and
    // leaves the command out.
    assert(valid &&
           "CommandTable::Add: give each command a one-word unused name, a handler and "
           "minArgs <= maxArgs");
    if (!valid) {
        Log().error("console: command '{}' not added (empty, taken, no handler or bad arity)", command.name);
        return;
    }
    m_rows.push_back({std::move(command), nullptr});
}

// Returns the named group and creates it on first use, so separate callers can add subcommands to
// the same one.
CommandTable& CommandTable::Group(const std::string& name) {
    for (Row& r : m_rows)
        if (r.command.name == name) {
            assert(r.group && "CommandTable::Group: the name is already a plain command");
            if (r.group) return *r.group;
            // Reached when asserts are disabled. The caller still needs a table to add to, so it
            // gets a spare one that is not in m_rows and that Run therefore does not find.
            Log().error("console: '{}' is a command, not a group; its subcommands go nowhere", name);
            if (!m_orphan) m_orphan = std::make_unique<CommandTable>();
            return *m_orphan;
        }
    Row row;
    row.command.name = name;
    row.group = std::make_unique<CommandTable>();
    m_rows.push_back(std::move(row));
    // The group lives on the heap behind its unique_ptr, so this reference stays valid when later
    // rows make the list grow.
    return *m_rows.back().group;
}

std::string CommandTable::Usage() const {
    std::string out;
    for (const Row& r : m_rows) {
        // A group contributes the usages of its own rows, recursively. Commands without a usage
        // text are left out, and so is a group that has none to show.
        const std::string usage = r.group ? r.group->Usage() : r.command.usage;
        if (usage.empty()) continue;
        if (!out.empty()) out += " | ";
        out += usage;
    }
    return out;
}

// Finds the row for the first word and hands the remaining words on: to the group's own Run, or to
// the handler. `prefix` holds the words already used up and is empty at the top level.
CommandResult CommandTable::Run(const std::string& prefix, const std::vector<std::string>& words) const {
    const Row* row = words.empty() ? nullptr : Find(words.front());
    if (!row) {
        // The prefix tells the cases apart: no word at the top is an empty command, an unknown
        // word there lists the command names, and a missing or unknown subcommand shows the
        // group's usage.
        if (prefix.empty() && words.empty()) return CommandResult::Fail("empty command");
        if (prefix.empty()) {
            std::string names;
            for (const Row& r : m_rows) names += (names.empty() ? "" : ", ") + r.command.name;
            return CommandResult::Fail("unknown command '" + words.front() + "' (commands: " + names + ")");
        }
        return CommandResult::Fail(prefix + ": usage: " + Usage());
    }
    const std::string name = prefix.empty() ? row->command.name : prefix + " " + row->command.name;
    // A row was found, so there is a first word and begin() + 1 is valid.
    std::vector<std::string> rest(words.begin() + 1, words.end());
    if (row->group) return row->group->Run(name, rest);

    const ConsoleCommand& c = row->command;
    // Checked before the handler runs, so handlers can index up to minArgs freely. "tap 1 2 3" is
    // over the limit of 2 and answers "tap: usage: tap X Y | tap TARGET".
    if (rest.size() < c.minArgs || rest.size() > c.maxArgs)
        return CommandResult::Fail(name + ": usage: " + c.usage);
    CommandResult r = CommandResult::Fail("");
    try {
        // Only CommandFailure becomes an answer; an exception of another type passes through Run
        // and Execute to the caller.
        r = c.handler(CommandArgs(name, std::move(rest)));
    } catch (const CommandFailure& e) {
        r = CommandResult::Fail(e.what());
    }
    // Puts the command's full name before the error here, so handlers leave it out. Groups have
    // returned earlier, so it is added once, by the innermost table.
    return r.ok() ? r : CommandResult::Fail(name + ": " + r.error());
}

// ---- the console ----------------------------------------------------------------------------------

Console::Console(ConsoleHost& host) : m_host(host) { AddBuiltins(); }

std::string Console::Execute(const std::string& rawLine) {
    const std::string& line = rawLine;
    const auto first = line.find_first_not_of(kWhiteSpace);
    // Blank lines and lines starting with '#' get an empty answer, which Run does not print;
    // scripts can therefore hold comments without upsetting the count of answers.
    if (first == std::string::npos || line[first] == '#') return {};
    const std::vector<std::string> words = Split(line);
    CommandResult r = m_commands.Run("", words);
    // Turns a success into a failure naming the field, since the dump below would write the number
    // as null.
    if (const std::string bad = r.ok() ? NonFinitePath(r.fields(), "") : ""; !bad.empty())
        r = CommandResult::Fail(words.front() + ": field \"" + bad + "\" is not a finite number");
    Json answer{{"ok", r.ok()}};
    if (r.ok()) {
        // Fields go to the top level of the answer, after "ok". A handler's own "ok" field is
        // skipped so that it cannot contradict the real outcome.
        for (auto it = r.fields().begin(); it != r.fields().end(); ++it)
            if (it.key() != "ok") answer[it.key()] = it.value();
    } else {
        answer["error"] = r.error();
    }
    // Indent -1 keeps the answer on one line, as the protocol needs. Invalid UTF-8, which an
    // echoed argument can contain, is replaced; the default handler would throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Console::Run(std::istream& in, std::ostream& out) {
    // m_quit is tested before reading, so the answer to quit is still written and no further line
    // is waited for.
    for (std::string line; !m_quit && std::getline(in, line);) {
        const std::string answer = Execute(line);
        // Flushed per answer, because a program driving the console through a pipe may wait for it
        // before sending its next line.
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    return 0;
}

CommandResult Console::WaitReady() {
    // Tests before running a frame, so a level that is already ready answers with 0 frames and
    // does not move on.
    for (int i = 0; i <= kReadyFrameLimit; ++i) {
        if (m_host.Ready()) return CommandResult::Ok({{"frames", i}});
        m_host.Frame();
    }
    return CommandResult::Fail("the level was not ready and playing after 10 s");
}

// Shared by tap and the three pointer commands. One argument is a target for the host to locate;
// two are coordinates, and a third is the pointer id, which is 0 otherwise. A negative type means
// tap, a press and a release.
CommandResult Console::Pointer(int type, const CommandArgs& args) {
    Vector2 pos;
    int id = 0;
    if (args.size() == 1) {
        const Result<Vector2> p = m_host.Point(args[0]);
        if (!p) return CommandResult::Fail(p.error);
        pos = *p;
    } else {
        pos = {args.Float(0, "X"), args.Float(1, "Y")};
        if (args.size() == 3) id = static_cast<int>(args.Int(2, "ID", -kMaxPointerId, kMaxPointerId));
    }
    Input& input = Engine::Get().input();
    if (type < 0) {  // tap
        // Press and release are pushed a frame apart, so the game runs a frame with the pointer
        // down. A tap thus takes two frames, the other commands one.
        input.Push({PointerEvent::Down, id, pos});
        m_host.Frame();
        input.Push({PointerEvent::Up, id, pos});
    } else {
        input.Push({static_cast<PointerEvent::Type>(type), id, pos});
    }
    m_host.Frame();
    return CommandResult::Ok({{"x", pos.x}, {"y", pos.y}});
}

void Console::AddBuiltins() {
    using Args = const CommandArgs&;
    Add({"frames", 1, 1, "frames N", [this](Args a) {
             const long n = a.Int(0, "N", 0, kMaxFrames);
             for (long i = 0; i < n; ++i) m_host.Frame();
             return CommandResult::Ok({{"frames", n}});
         }});
    Add({"wait", 1, 1, "wait S", [this](Args a) {
             const double s = a.Float(0, "S");
             // Float has already refused NaN and infinity, so the two comparisons cover what is
             // left.
             if (s < 0 || s > kMaxWaitSeconds)
                 return CommandResult::Fail(fmt::format("S must be a number of seconds in [0, {}], not '{}'",
                                                        kMaxWaitSeconds, a[0]));
             const double until = Engine::Get().time().unscaledTime + s;
             long n = 0;
             // The small tolerance keeps rounding in the summed frame times from costing an extra
             // frame when the clock lands just short of the target. "wait 0" runs no frame. The
             // loop ends only because Frame advances the unscaled time.
             while (Engine::Get().time().unscaledTime + 1e-4f < until) {
                 m_host.Frame();
                 ++n;
             }
             return CommandResult::Ok({{"frames", n}});
         }});
    Add({"ready", 0, 0, "ready", [this](Args) { return WaitReady(); }});
    static constexpr struct {
        const char* name;
        int type;
    } kPointers[] = {{"down", PointerEvent::Down}, {"drag", PointerEvent::Drag}, {"up", PointerEvent::Up}};
    // The type is captured by value and the name is copied into each command, so the handlers do
    // not depend on the loop variables.
    for (const auto& p : kPointers) {
        const std::string name = p.name;
        Add({name, 1, 3, name + " X Y [ID] | " + name + " TARGET",
             [this, type = p.type](Args a) { return Pointer(type, a); }});
    }
    Add({"tap", 1, 2, "tap X Y | tap TARGET", [this](Args a) { return Pointer(-1, a); }});
    Add({"point", 1, 1, "point TARGET", [this](Args a) {
             const Result<Vector2> p = m_host.Point(a[0]);
             if (!p) return CommandResult::Fail(p.error);
             return CommandResult::Ok({{"x", p->x}, {"y", p->y}});
         }});
    Add({"click", 1, 1, "click NAME | click SCREEN/NAME", [this](Args a) {
             if (const Status clicked = m_host.Click(a[0]); !clicked)
                 return CommandResult::Fail(clicked.error);
             return CommandResult::Ok();
         }});
    Add({"play", 1, 1, "play N", [this](Args a) {
             const int level = static_cast<int>(a.Int(0, "N", 1, User::kMaxLevelNum));
             // Right after start the boot is still bringing up the first level, which would replace ours.
             for (int i = 0; i < kReadyFrameLimit && !m_host.CanPlay(); ++i) m_host.Frame();
             // The loop above also ends when its frame limit runs out, so the condition has to be
             // tested again before the level is started.
             if (!m_host.CanPlay()) return CommandResult::Fail("the game could not take a level after 10 s");
             m_host.Play(level);
             // The "frames" in the answer counts from here and leaves out those spent waiting for
             // CanPlay.
             return WaitReady();
         }});
    Add({"state", 0, 0, "state", [this](Args) { return CommandResult::Ok(m_host.State()); }});
    Add({"prefs", 0, 0, "prefs", [](Args) {
             Json prefs = Json::object();
             // std::visit stores each value under its own type, so numbers stay numbers in the
             // JSON and texts stay texts.
             for (auto& [key, value] : Engine::Get().prefs().Keys())
                 std::visit([&, &key = key](auto& v) { prefs[key] = v; }, value);
             return CommandResult::Ok({{"prefs", prefs}});
         }});
    Add({"events", 0, 0, "events", [this](Args) {
             return CommandResult::Ok({{"events", m_host.Events()}});
         }});
    Add({"screenshot", 1, 1, "screenshot FILE", [this](Args a) {
             if (const Status shot = m_host.Screenshot(a[0]); !shot) return CommandResult::Fail(shot.error);
             return CommandResult::Ok({{"file", a[0]}});
         }});
    Add({"quit", 0, 0, "quit", [this](Args) {
             // Only sets the flag that ends Run's loop; a caller using Execute directly can go on
             // sending commands.
             m_quit = true;
             return CommandResult::Ok();
         }});
}

}  // namespace pw
