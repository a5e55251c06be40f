#pragma once
// Recorded headless sessions. `packwise --headless --record FILE` writes, as JSON lines:
//   {"replay":1,"seed":7,"args":["--headless","--seed","7"],"prefs":{...}}   the run: its seed, its
//                                         command line and the profile it started from
//   {"frame":12,"line":"tap door"}        every console line with the frame it ran at
//   {"frame":340,"hash":"9f0c..."}        the state hash at the end (see StateHash.h)
// `packwise --replay FILE` plays it back headless from the recorded profile (in memory; nothing on
// disk is read or written), checks that every line runs at its recorded frame, and prints the final
// state hash; it exits 1 when the run goes another way than the recording. A failure found by a
// fuzzer or a tester ships as such a file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/store/PrefStore.h"

namespace pw {

class Console;

/// A recording read back.
struct ReplayFile {
    struct Entry {
        long frame = 0;
        std::string line;
    };
    uint32_t seed = 0;
    std::vector<std::string> args;                         ///< the recorded command line
    std::vector<std::pair<std::string, PrefValue>> prefs;  ///< the profile at the start
    std::vector<Entry> entries;
    std::optional<long> endFrame;     ///< frame of the final hash, when the recording ended cleanly
    std::optional<std::string> hash;  ///< the final state hash

    /// Reads `path`; when it is not a recording, the message names the line at fault.
    static Result<ReplayFile> Load(const std::filesystem::path& path);
    /// The recorded `--levels` file, or empty.
    std::filesystem::path LevelsFile() const;

    /// Runs every entry on `console` (a fresh game started from `prefs` and `seed`). Returns 0 when
    /// the run follows the recording (and, with a recorded hash, ends on it), else 1; `out` gets
    /// "replay: ..." lines saying which.
    int Play(Console& console, std::ostream& out) const;
};

/// Writes a recording while the console runs.
class ReplayRecorder {
public:
    /// Creates `path` and writes the header; fails when the file cannot be written.
    Status Open(const std::filesystem::path& path, uint32_t seed, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, PrefValue>>& prefs);
    /// Console::Run, recording every command line before it runs and the final hash at the end.
    int Run(Console& console, std::istream& in, std::ostream& out);

private:
    std::ofstream m_out;
};

}  // namespace pw
