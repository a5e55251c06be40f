/*
 * Resolves the data folder and creates it on demand. A non-empty override wins over the default,
 * which comes from the environment or the home folder. Nothing is cached, so each lookup checks
 * the disk again.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace pw {

namespace {

fs::path& Override() {
    static fs::path dir;
    return dir;
}

fs::path HomeDir() {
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

void DataDir::SetOverride(const fs::path& dir) { Override() = dir; }

fs::path DataDir::Path() {
    fs::path dir = Override().empty() ? DefaultPath() : Override();
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
    if (fs::create_directories(dir, ec)) {
        // Only a folder just created is narrowed to its owner; one that already exists keeps its
        // permissions.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!fs::is_directory(dir)) {
        Log().error("data: cannot create the data folder {} ({})", dir.string(),
                    ec ? ec.message() : "a file of that name exists");
    }
    // Returned even when creation failed, so callers cannot assume the folder exists.
    return dir;
}

}  // namespace pw
