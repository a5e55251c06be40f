/*
 * Turns a headless console session into JSON lines and plays such a file back to see whether the
 * game still behaves the same. ReplayRecorder writes the header in Open, then Run stamps the
 * commands with the current frame and closes with the state hash. ReplayFile::Load checks and
 * parses that format, and Play feeds the entries to a console. Recorder and player read the same
 * engine frame counter, so both must sample it at the same point, before Execute.
 */
#include "app/Replay.h"

#include <istream>
#include <ostream>

#include <spdlog/fmt/fmt.h>

#include "app/Console.h"
#include "app/StateHash.h"
#include "platform/core/Engine.h"
#include "platform/store/JsonReader.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

long Frame() { return Engine::Get().time().frameCount; }

// The console skips these without running anything, so they are not recorded.
bool IsCommand(const std::string& line) {
    // std::getline leaves the \r of a CRLF file in place, so it counts as blank here; an indented
    // # still marks a comment.
    const auto first = line.find_first_not_of(" \t\r");
    return first != std::string::npos && line[first] != '#';
}

}  // namespace

Result<ReplayFile> ReplayFile::Load(const std::filesystem::path& path) {
    using Loaded = Result<ReplayFile>;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Loaded::Fail(fmt::format("{}: cannot be read", path.string()));
    ReplayFile r;
    int number = 0;
    // Captures number by reference, so the message names the line being read when the fault is
    // found.
    auto fail = [&](const std::string& why) {
        return Loaded::Fail(fmt::format("{}: line {}: {}", path.string(), number, why));
    };
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (text.empty()) continue;
        Result<Json> parsed =
            TryParseJson(text, fmt::format("{}: line {}", path.string(), number), {.maxDepth = 4});
        if (!parsed) return Loaded::Fail(parsed.error);
        Json& j = *parsed;
        if (!j.is_object()) return fail("must be a JSON object");
        if (number == 1) {
            if (!j.contains("replay") || j["replay"] != 1)
                return fail("not a packwise recording (no \"replay\":1)");
            // Read as 64 bits so the range is checked before narrowing: 4294967295 passes,
            // 4294967296 is refused instead of wrapping to seed 0.
            if (!j.contains("seed") || !j["seed"].is_number_integer() || j["seed"].get<int64_t>() < 0 ||
                j["seed"].get<int64_t>() > int64_t(UINT32_MAX))
                return fail("\"seed\" must be a whole number of 32 bits");
            r.seed = static_cast<uint32_t>(j["seed"].get<int64_t>());
            if (j.contains("args")) {
                if (!j["args"].is_array()) return fail("\"args\" must be an array of texts");
                for (const auto& a : j["args"]) {
                    if (!a.is_string()) return fail("\"args\" must be an array of texts");
                    r.args.push_back(a.get<std::string>());
                }
            }
            if (j.contains("prefs")) {
                if (!j["prefs"].is_object()) return fail("\"prefs\" must be an object");
                for (auto it = j["prefs"].begin(); it != j["prefs"].end(); ++it) {
                    // Only a 32-bit integer or a text gets through: 2147483648, 1.5 and true all
                    // reach the failure below.
                    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN &&
                        it->get<int64_t>() <= INT32_MAX)
                        r.prefs.emplace_back(it.key(), it->get<int>());
                    else if (it->is_string())
                        r.prefs.emplace_back(it.key(), it->get<std::string>());
                    else
                        return fail(fmt::format("pref \"{}\" must be a 32-bit integer or a text", it.key()));
                }
            }
            continue;
        }
        if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0)
            return fail("\"frame\" must be a whole number >= 0");
        const long frame = static_cast<long>(j["frame"].get<int64_t>());
        // Tested before "line", so an object holding both counts as the hash. Frame and hash are
        // set together, and Play compares both.
        if (j.contains("hash")) {
            if (!j["hash"].is_string()) return fail("\"hash\" must be a text");
            r.endFrame = frame;
            r.hash = j["hash"].get<std::string>();
        } else if (j.contains("line") && j["line"].is_string()) {
            // The hash describes the state after the last command, so a later command would no
            // longer be covered by it.
            if (r.hash) return fail("a line after the final hash");
            r.entries.push_back({frame, j["line"].get<std::string>()});
        } else {
            return fail("needs \"line\" (a text) or \"hash\"");
        }
    }
    if (number == 0) return Loaded::Fail(fmt::format("{}: empty, not a packwise recording", path.string()));
    return r;
}

std::filesystem::path ReplayFile::LevelsFile() const {
    // Stopping one short of the end means a trailing --levels without a value gives an empty path.
    // The first match wins.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--levels") return args[i + 1];
    return {};
}

int ReplayFile::Play(Console& console, std::ostream& out) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Compared before Execute because the recorder stamped the frame before running the line.
        // The i + 1 in the message counts entries, not lines of the file.
        if (Frame() != e.frame) {
            out << fmt::format(
                "replay: line {} ({}) runs at frame {}, recorded at frame {}: the run went another way\n",
                i + 1, e.line, Frame(), e.frame);
            return 1;
        }
        console.Execute(e.line);
        if (console.quitRequested()) break;
    }
    const std::string reached = StateHashText(console.host());
    // A recording cut off before its hash can still be replayed: matching frames are then enough
    // for 0.
    if (!hash) {
        out << fmt::format("replay: state hash {} at frame {}\n", reached, Frame());
        return 0;
    }
    if (reached == *hash && endFrame == Frame()) {
        out << fmt::format("replay: state hash {} at frame {}, as recorded\n", reached, Frame());
        return 0;
    }
    out << fmt::format("replay: state hash {} at frame {} differs from the recorded {} at frame {}\n",
                       reached, Frame(), *hash, endFrame.value_or(-1));
    return 1;
}

Status ReplayRecorder::Open(const std::filesystem::path& path, uint32_t seed,
                            const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, PrefValue>>& prefs) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) return Status::Fail(fmt::format("--record: cannot write {}", path.string()));
    Json header{{"replay", 1}, {"seed", seed}, {"args", args}, {"prefs", Json::object()}};
    // Stores an int as a JSON number and a text as a JSON string, the two forms Load accepts.
    for (const auto& [key, value] : prefs)
        std::visit([&, &key = key](const auto& v) { header["prefs"][key] = v; }, value);
    // Indent -1 keeps the object on one line, as the line-by-line reader needs, and replace swaps
    // invalid UTF-8 for U+FFFD where dump would otherwise throw.
    m_out << header.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    return {};
}

int ReplayRecorder::Run(Console& console, std::istream& in, std::ostream& out) {
    for (std::string line; !console.quitRequested() && std::getline(in, line);) {
        // Written and flushed before Execute, so a command that crashes the game is already in the
        // file.
        if (IsCommand(line))
            m_out << Json{{"frame", Frame()}, {"line", line}}.dump(-1, ' ', false,
                                                                   Json::error_handler_t::replace)
                  << '\n'
                  << std::flush;
        const std::string answer = console.Execute(line);
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    m_out << Json{{"frame", Frame()}, {"hash", StateHashText(console.host())}}.dump() << '\n' << std::flush;
    return 0;
}

}  // namespace pw
