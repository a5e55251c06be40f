#pragma once
// The user's data folder, where the preference store and the analytics log live:
// `$XDG_DATA_HOME/packwise`, else `~/.local/share/packwise`, unless a game's `--data-dir` chooses
// another. The choice belongs to the game's engine, so two games in one process keep two folders.
#include <filesystem>
#include <string>

namespace pw {

class DataDir {
public:
    /// The current engine's data folder (the one chosen for it, else the default; the default with
    /// no engine), created (mode 0700) if missing. A folder that cannot be created is logged and
    /// still returned; whoever opens a file in it then falls back as it would for any failure.
    static std::filesystem::path Path();
    /// The folder `chosen` names, or the default one when it is empty, created the same way: for
    /// what runs before a game's engine exists (the command line's tools, the window).
    static std::filesystem::path Path(const std::filesystem::path& chosen);
    /// Why `dir` cannot serve as the data folder (empty, too long for the file system, or a file),
    /// or empty when it can. Cheap: it neither creates nor opens anything.
    static std::string Problem(const std::filesystem::path& dir);
    /// Chooses the current engine's folder (GameApp's `dataDir`, from `--data-dir`); an empty path
    /// goes back to the default. A caller bug with no engine current.
    static void SetOverride(const std::filesystem::path& dir);
    /// The default folder from the environment, without creating it: an absolute `XDG_DATA_HOME`
    /// wins, then `HOME` (or the password database when HOME is unset).
    static std::filesystem::path DefaultPath();
};

}  // namespace pw
