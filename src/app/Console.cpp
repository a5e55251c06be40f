#include "app/Console.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

// A failure answer; thrown inside a command so that every parse error ends the command the same way.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> Split(const std::string& line) {
    std::istringstream s(line);
    std::vector<std::string> out;
    for (std::string w; s >> w;) out.push_back(w);
    return out;
}

long ParseInt(const std::string& cmd, const std::string& what, const std::string& text, long min) {
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min)
        throw CommandError(cmd + ": " + what + " must be a whole number >= " + std::to_string(min) +
                           ", not '" + text + "'");
    return v;
}

float ParseFloat(const std::string& cmd, const std::string& what, const std::string& text) {
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw CommandError(cmd + ": " + what + " must be a number, not '" + text + "'");
}

void Arity(const std::string& cmd, const std::vector<std::string>& args, size_t min, size_t max,
           const char* usage) {
    if (args.size() < min || args.size() > max) throw CommandError(cmd + ": usage: " + usage);
}

Json Ok() { return Json{{"ok", true}}; }

}  // namespace

std::string Console::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return {};
    std::vector<std::string> words = Split(line);
    const std::string cmd = words.front();
    words.erase(words.begin());
    Json answer;
    try {
        answer = Dispatch(cmd, words);
    } catch (const CommandError& e) {
        answer = Json{{"ok", false}, {"error", e.what()}};
    }
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Console::Run(std::istream& in, std::ostream& out) {
    for (std::string line; !m_quit && std::getline(in, line);) {
        const std::string answer = Execute(line);
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    return 0;
}

Json Console::WaitReady() {
    for (int i = 0; i <= kReadyFrameLimit; ++i) {
        if (m_host.Ready()) return Json{{"ok", true}, {"frames", i}};
        m_host.Frame();
    }
    throw CommandError("ready: the level was not ready and playing after 10 s");
}

Json Console::Pointer(int type, const std::vector<std::string>& args, const std::string& cmd) {
    Vector2 pos;
    int id = 0;
    if (args.size() == 1) {
        std::string error;
        auto p = m_host.Point(args[0], error);
        if (!p) throw CommandError(cmd + ": " + error);
        pos = *p;
    } else {
        Arity(cmd, args, 2, 3, (cmd + " X Y [ID] | " + cmd + " TARGET").c_str());
        pos = {ParseFloat(cmd, "X", args[0]), ParseFloat(cmd, "Y", args[1])};
        if (args.size() == 3) id = static_cast<int>(ParseInt(cmd, "ID", args[2], -1000000));
    }
    Input& input = Engine::Get().input();
    if (type < 0) {  // tap
        input.Push({PointerEvent::Down, id, pos});
        m_host.Frame();
        input.Push({PointerEvent::Up, id, pos});
    } else {
        input.Push({static_cast<PointerEvent::Type>(type), id, pos});
    }
    m_host.Frame();
    return Json{{"ok", true}, {"x", pos.x}, {"y", pos.y}};
}

Json Console::Dispatch(const std::string& cmd, const std::vector<std::string>& args) {
    if (cmd == "frames") {
        Arity(cmd, args, 1, 1, "frames N");
        const long n = ParseInt(cmd, "N", args[0], 0);
        for (long i = 0; i < n; ++i) m_host.Frame();
        return Json{{"ok", true}, {"frames", n}};
    }
    if (cmd == "wait") {
        Arity(cmd, args, 1, 1, "wait S");
        const float s = ParseFloat(cmd, "S", args[0]);
        if (s < 0) throw CommandError("wait: S must not be negative");
        const float until = Engine::Get().time().unscaledTime + s;
        long n = 0;
        while (Engine::Get().time().unscaledTime + 1e-4f < until) {
            m_host.Frame();
            ++n;
        }
        return Json{{"ok", true}, {"frames", n}};
    }
    if (cmd == "ready") {
        Arity(cmd, args, 0, 0, "ready");
        return WaitReady();
    }
    if (cmd == "down") return Pointer(PointerEvent::Down, args, cmd);
    if (cmd == "drag") return Pointer(PointerEvent::Drag, args, cmd);
    if (cmd == "up") return Pointer(PointerEvent::Up, args, cmd);
    if (cmd == "tap") {
        if (args.size() != 1) Arity(cmd, args, 2, 2, "tap X Y | tap TARGET");
        return Pointer(-1, args, cmd);
    }
    if (cmd == "point") {
        Arity(cmd, args, 1, 1, "point TARGET");
        std::string error;
        auto p = m_host.Point(args[0], error);
        if (!p) throw CommandError("point: " + error);
        return Json{{"ok", true}, {"x", p->x}, {"y", p->y}};
    }
    if (cmd == "click") {
        Arity(cmd, args, 1, 1, "click NAME");
        std::string error;
        if (!m_host.Click(args[0], error)) throw CommandError("click: " + error);
        return Ok();
    }
    if (cmd == "play") {
        Arity(cmd, args, 1, 1, "play N");
        const int level = static_cast<int>(ParseInt(cmd, "N", args[0], 1));
        // Right after start the boot is still bringing up the first level, which would replace ours.
        if (!m_host.Ready()) WaitReady();
        m_host.Play(level);
        return WaitReady();
    }
    if (cmd == "state") {
        Arity(cmd, args, 0, 0, "state");
        Json j = Ok();
        const Json state = m_host.State();
        for (auto it = state.begin(); it != state.end(); ++it) j[it.key()] = it.value();
        return j;
    }
    if (cmd == "prefs") {
        Arity(cmd, args, 0, 0, "prefs");
        Json prefs = Json::object();
        for (auto& [key, value] : Engine::Get().prefs().Keys())
            std::visit([&](auto& v) { prefs[key] = v; }, value);
        return Json{{"ok", true}, {"prefs", prefs}};
    }
    if (cmd == "events") {
        Arity(cmd, args, 0, 0, "events");
        return Json{{"ok", true}, {"events", m_host.Events()}};
    }
    if (cmd == "screenshot") {
        Arity(cmd, args, 1, 1, "screenshot FILE");
        std::string error;
        if (!m_host.Screenshot(args[0], error)) throw CommandError("screenshot: " + error);
        return Json{{"ok", true}, {"file", args[0]}};
    }
    if (cmd == "quit") {
        Arity(cmd, args, 0, 0, "quit");
        m_quit = true;
        return Ok();
    }
    throw CommandError("unknown command '" + cmd + "'");
}

}  // namespace pw
