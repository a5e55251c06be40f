/*
 * Checks where the data folder is chosen and what happens when it cannot be created. The fixture
 * points HOME at a temporary folder, and tests set XDG_DATA_HOME or an override before calling
 * Path(), which both returns the folder and creates it. Failures are read back from the captured
 * log.
 */
#include "platform/system/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string, since the pointer getenv returns may not survive the setenv below.
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    // Empty means the variable was unset, so the destructor unsets it again instead of leaving an
    // empty value.
    std::optional<std::string> m_old;
};

class DataDirTest : public testing::Test {
protected:
    Engine engine;  // the folder chosen is this engine's
    test::TempDir tmp;
    // Must stay after tmp, whose path initialises it.
    ScopedEnv home{"HOME", tmp.path().c_str()};
};

TEST_F(DataDirTest, ChoosesXdgThenHomeAndCreatesTheFolder) {
    const fs::path xdg = tmp / "xdg";
    struct Case {
        const char* xdgDataHome;
        fs::path expected;
    };
    for (const Case& c : {Case{xdg.c_str(), xdg / "packwise"},
                          Case{"relative/path", tmp / ".local/share/packwise"},  // ignored: not absolute
                          Case{nullptr, tmp / ".local/share/packwise"}}) {
        ScopedEnv env("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataDir::Path(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(DataDirTest, OverrideWinsUntilCleared) {
    const fs::path chosen = tmp / "chosen" / "deep";
    DataDir::SetOverride(chosen);
    EXPECT_EQ(DataDir::Path(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    DataDir::SetOverride({});
    // With the override cleared, a value from the machine running the test would otherwise win
    // over HOME.
    ScopedEnv env("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataDir::Path(), tmp / ".local/share/packwise");
}

TEST_F(DataDirTest, FolderBlockedByAFileIsLogged) {
    const fs::path blocked = tmp / "file";
    // The temporary stream closes at the end of this statement, so the file exists before Path()
    // runs.
    std::ofstream(blocked) << "x";
    DataDir::SetOverride(blocked);
    LogCapture log;
    EXPECT_EQ(DataDir::Path(), blocked);
    EXPECT_TRUE(log.Contains("cannot create the data folder " + blocked.string()));
}

TEST_F(DataDirTest, APathTheSystemRefusesIsLoggedNotThrown) {
    // One 5000-character name is beyond the 255-byte limit of common file systems.
    DataDir::SetOverride(tmp / std::string(5000, 'd'));
    LogCapture log;
    EXPECT_NO_THROW(DataDir::Path());
    EXPECT_TRUE(log.Contains("data: cannot create the data folder"));
}

}  // namespace
}  // namespace pw
