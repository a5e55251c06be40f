// The layer order, checked on the sources: every #include in src/ goes to the file's own layer or one
// below it (README, "Layout and layers"), gameplay reaches the screens only through gameplay/HudAccess.h, and
// the game above the runtime never includes the window, GL, physics, database or network libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Bottom to top; folders with the same rank may include each other.
struct Layer {
    const char* folder;
    int rank;
};
// A file may include a folder whose rank is no higher than its own: ads (5) may include device
// (4), device may not include ads. Gameplay and screens share rank 6, so rank alone would let them
// include each other freely; Violation narrows one of the two directions. Lookups go by name, so
// the order of the entries here is only for the reader.
constexpr Layer kLayers[] = {{"platform", 0},  {"framework", 1}, {"profile", 2},
                             {"analytics", 3}, {"device", 4},    {"ads", 5},
                             {"gameplay", 6},  {"screens", 6},   {"app", 7}};

// The runtime's subsystem folders (README, "Layout and layers"); nothing lies loose in src/platform/.
constexpr const char* kPlatformFolders[] = {"core",   "math",   "physics", "motion", "store",
                                            "system", "render", "ui",      "audio",  "sdk"};

// Headers of the libraries that only the runtime (src/platform/) wraps.
constexpr const char* kRuntimeOnly[] = {"SDL",      "epoxy/",   "GL/",         "GLES",
                                        "btBullet", "Bullet",   "LinearMath/", "sqlite3",
                                        "curl/",    "ft2build", "stb_image",   "emscripten"};

// What is wrong with where `file` (path under src/) lies, or nothing.
std::optional<std::string> MisplacedFile(const std::string& file) {
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // Files of the other layers need no subfolder.
    if (file.rfind("platform/", 0) != 0) return std::nullopt;
    const std::string rest = file.substr(std::string("platform/").size());
    const auto slash = rest.find('/');
    // For "platform/Engine.h" the rest is "Engine.h", without a slash, so it is loose. For
    // "platform/misc/Helper.h" the folder is "misc", which fails against the list below.
    if (slash == std::string::npos)
        return "src/" + file + " lies loose in src/platform/; put it in a subsystem folder";
    const std::string folder = rest.substr(0, slash);
    for (const char* f : kPlatformFolders)
        if (folder == f) return std::nullopt;
    return "src/platform/" + folder + "/ is no subsystem folder; add it to the README's layers and this test";
}

// Rank 0 is a real rank (platform), so callers must test whether the optional holds a value, not
// whether the number is zero.
std::optional<int> RankOf(const std::string& folder) {
    for (const Layer& l : kLayers)
        if (folder == l.folder) return l.rank;
    return std::nullopt;
}

// Without a slash, find gives npos and substr returns the whole path: "Console.h" stays
// "Console.h". Violation therefore looks for the slash itself before it asks for a rank.
std::string FirstFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// What is wrong with `file` (path under src/) including `target` (the text between the quotes or
// angle brackets; `angle` for <...>), or nothing.
std::optional<std::string> Violation(const std::string& file, const std::string& target, bool angle) {
    const std::string from = FirstFolder(file);
    const auto fromRank = RankOf(from);
    // This comes before the split into quotes and angle brackets, so a file in an unknown folder
    // is reported whatever it includes.
    if (!fromRank) return "src/" + from + "/ is in no layer; add it to the order in the README and this test";
    // Angle brackets are judged by library and not by rank. The runtime may include any library;
    // the layers above it are held to a case-sensitive prefix match, where "SDL" catches
    // "SDL2/SDL.h" while "GL/" leaves "glm/vec3.hpp" alone.
    if (angle) {
        if (from == "platform") return std::nullopt;
        for (const char* lib : kRuntimeOnly)
            if (target.rfind(lib, 0) == 0)
                return "<" + target + "> is wrapped by the runtime; " + from +
                       " speaks to src/platform/ types";
        return std::nullopt;
    }
    const std::string to = FirstFolder(target);
    // A quoted name without a folder gets no rank, even if it equals a layer's name, and so falls
    // into the message below.
    const auto toRank = target.find('/') == std::string::npos ? std::nullopt : RankOf(to);
    if (!toRank) return "\"" + target + "\" is not a path from src/ (\"layer/File.h\")";
    // Only a strictly higher rank is refused, which keeps includes inside one layer legal.
    if (*toRank > *fromRank) return from + " is below " + to + " and may not include \"" + target + "\"";
    // Both ranks are 6 here, so the test above has let the include through. The exemption compares
    // the full path, so moving or renaming that header means changing this line too.
    if (from == "gameplay" && to == "screens" && file != "gameplay/HudAccess.h")
        return "gameplay reaches the screens only through gameplay/HudAccess.h, not \"" + target + "\"";
    return std::nullopt;
}

TEST(IncludeOrderTest, TheCheckCatchesIncludesAgainstTheOrder) {
    // Each row states one include and whether the order permits it. Together they pass through the
    // branches of Violation, so a rule that stops catching anything shows here even while the real
    // sources are in order.
    struct Case {
        const char* file;
        const char* target;
        bool angle;
        bool allowed;
    };
    for (const Case& c : {Case{"screens/GameScreen.cpp", "gameplay/GamePlay.h", false, true},
                          Case{"gameplay/HudAccess.h", "screens/UIManager.h", false, true},
                          Case{"gameplay/GamePlay.cpp", "screens/UIManager.h", false, false},
                          Case{"gameplay/GamePlay.cpp", "ads/Ads.h", false, true},
                          Case{"ads/Ads.cpp", "gameplay/GamePlay.h", false, false},
                          Case{"device/Vibrator.cpp", "ads/Ads.h", false, false},
                          Case{"analytics/GAWrapper.cpp", "device/Vibrator.h", false, false},
                          Case{"profile/User.cpp", "analytics/GAWrapper.h", false, false},
                          Case{"platform/core/Log.cpp", "framework/Env.h", false, false},
                          Case{"platform/sdk/RemoteConfig.cpp", "platform/core/Log.h", false, true},
                          Case{"app/main.cpp", "screens/UIManager.h", false, true},
                          Case{"app/main.cpp", "Console.h", false, false},
                          Case{"tools/X.cpp", "platform/core/Log.h", false, false},
                          Case{"platform/physics/Physics.cpp", "btBulletDynamicsCommon.h", true, true},
                          Case{"framework/Env.cpp", "SDL2/SDL.h", true, false},
                          Case{"gameplay/LevelManager.cpp", "sqlite3.h", true, false},
                          Case{"gameplay/LevelManager.cpp", "glm/vec3.hpp", true, true}}) {
        // Violation returns a message for a wrong include and nothing for a right one, hence the
        // negation before comparing with `allowed`.
        EXPECT_EQ(!Violation(c.file, c.target, c.angle).has_value(), c.allowed)
            << c.file << " -> " << c.target;
    }
    EXPECT_FALSE(MisplacedFile("platform/core/Engine.h"));
    EXPECT_FALSE(MisplacedFile("gameplay/GamePlay.h"));
    EXPECT_TRUE(MisplacedFile("platform/Engine.h"));
    EXPECT_TRUE(MisplacedFile("platform/misc/Helper.h"));
}

TEST(IncludeOrderTest, EverySourceKeepsTheOrder) {
    // The sources are found next to the asset folder, both under the same parent. The assertion
    // that follows stops the test before the directory iterator would throw on a missing path.
    const fs::path src = fs::path(PACKWISE_ASSET_DIR).parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // Group 1 is the opening quote or bracket, group 2 the path between the delimiters. The anchor
    // permits only blanks before the #, so an include behind // is not matched.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        // The extension alone is not enough: a directory may also be named like a header, and it
        // must not be opened as a file.
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        // Relative to src and with forward slashes on every platform, the form in which the checks
        // find the first folder.
        const std::string file = fs::relative(entry.path(), src).generic_string();
        // ADD_FAILURE lets the loop go on, so one run lists the violations of the whole tree.
        if (auto v = MisplacedFile(file)) ADD_FAILURE() << *v;
        std::ifstream in(entry.path());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            // Counted before lines without an include are skipped, so the number in the message is
            // the real line, starting from 1.
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            if (auto v = Violation(file, m[2], m[1] == "<"))
                ADD_FAILURE() << "src/" << file << ":" << lineNo << ": " << *v;
        }
    }
    // With no file visited the loop would report nothing and the test would pass without having
    // checked anything.
    EXPECT_GT(files, 0) << "no sources found under " << src;
}

}  // namespace
