/*
 * Works out which folder holds the user's data and makes sure it exists. A folder chosen for the
 * current engine is kept in an object that engine owns; when it is empty, the environment decides.
 * Both Path forms end in the same creation step, whose failures are logged, not thrown. Problem is
 * a separate check of a candidate folder, and Path does not call it.
 */
#include "platform/system/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

// The folder chosen for an engine; empty: the default.
struct ChosenFolder {
    fs::path dir;
};

fs::path HomeDir() {
    // An empty HOME counts as unset; with no password entry either, the working directory is the
    // last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

fs::path DataDir::DefaultPath() {
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "packwise";
    }
    return HomeDir() / ".local" / "share" / "packwise";
}

std::string DataDir::Problem(const fs::path& dir) {
    if (dir.empty()) return "an empty path names no folder";
    const std::string text = dir.string();
    // PATH_MAX counts the terminating null, hence `>=`: with a limit of 4096, 4095 characters pass
    // and 4096 do not. NAME_MAX leaves the null out, so the check below uses `>`.
    if (text.size() >= PATH_MAX)
        return "the path is " + std::to_string(text.size()) + " characters long, more than the limit of " +
               std::to_string(PATH_MAX - 1);
    for (const fs::path& part : dir)
        if (part.string().size() > NAME_MAX)
            return "a folder name in the path is longer than " + std::to_string(NAME_MAX) + " characters";
    std::error_code ec;
    // A folder that does not exist yet is no problem, since Path creates it.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return text + " is a file, not a folder";
    return {};
}

void DataDir::SetOverride(const fs::path& dir) {
    if (!CallerCheck(Engine::Exists(), "DataDir::SetOverride with no engine current")) return;
    Engine::Get().Own<ChosenFolder>().dir = dir;
}

fs::path DataDir::Path() {
    return Path(Engine::Exists() ? Engine::Get().Own<ChosenFolder>().dir : fs::path());
}

fs::path DataDir::Path(const fs::path& chosen) {
    fs::path dir = chosen.empty() ? DefaultPath() : chosen;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
    // True only when a folder was newly made, so one that already existed keeps its permissions.
    if (fs::create_directories(dir, ec)) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    // Every call takes an error code: a path the system refuses (too long, say) must not throw.
    if (!fs::is_directory(dir, ec)) {
        Log().error("data: cannot create the data folder {} ({})", dir.string(),
                    ec ? ec.message() : "a file of that name exists");
    }
    return dir;
}

}  // namespace pw
