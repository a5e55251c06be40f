#pragma once
// The user's data folder, where the preference store and the analytics log live:
// `$XDG_DATA_HOME/packwise`, else `~/.local/share/packwise`, unless `--data-dir` overrides it.
#include <filesystem>
#include <string>

namespace pw {

class DataDir {
public:
    /// The data folder, created (mode 0700) if missing. A folder that cannot be created is logged
    /// and still returned; whoever opens a file in it then falls back as it would for any failure.
    static std::filesystem::path Path();
    /// Why `dir` cannot serve as the data folder (empty, too long for the file system, or a file),
    /// or empty when it can. Cheap: it neither creates nor opens anything.
    static std::string Problem(const std::filesystem::path& dir);
    /// Replaces the default folder for the rest of the process (the `--data-dir` flag); an empty
    /// path restores the default.
    static void SetOverride(const std::filesystem::path& dir);
    /// The default folder from the environment, without creating it: an absolute `XDG_DATA_HOME`
    /// wins, then `HOME` (or the password database when HOME is unset).
    static std::filesystem::path DefaultPath();
};

}  // namespace pw
