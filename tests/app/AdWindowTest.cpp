// In the window: the banner strip at the bottom inside its frame, and an interstitial as a
// full-screen card over the game, as the offscreen driver renders them.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/Ads.h"
#include "app/GameApp.h"
#include "app/GameConsoleHost.h"
#include "app/GameWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/GlDriverPin.h"
#include "platform/sdk/AdNetworkSim.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Pixels are packed three bytes each, row by row with the top row first, so in a 540-wide shot
// At(20, 926) reads from byte (926 * 540 + 20) * 3 = 1500180. The coordinates must lie inside the
// image.
struct Shot {
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// The picture goes through a file and is decoded to three channels whatever the file holds, which
// is what At's stride relies on; the count returned in n is therefore not used.
bool Take(GameWindow& window, const std::filesystem::path& file, Shot& out) {
    if (!window.Screenshot(file.string())) return false;
    int n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &out.w, &out.h, &n, 3);
    if (!px) return false;
    out.rgb.assign(px, px + static_cast<size_t>(out.w) * out.h * 3);
    stbi_image_free(px);
    return true;
}

// Each channel must be within the tolerance by itself; 0.08 is about 20 steps out of 255.
bool Near(glm::vec3 a, glm::vec3 b, float tol = 0.08f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tol)));
}

TEST(AdWindowTest, TheBannerStripAndTheInterstitialCardAreDrawn) {
    // The final 0 keeps a driver already chosen in the environment. Both must be set before the
    // window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test::TempDir dir;
    GameApp::Options options;
    options.persistentPrefs = false;
    // Short ads, so the viewer's end comes soon.
    options.adSimFile = dir / "ad_sim.json";
    // The temporary stream closes at the end of this statement, so the settings are completely
    // written before the app is built.
    std::ofstream(options.adSimFile)
        << R"({"admob": {"interstitial": {"latency": 0.2, "duration": 1, "close_delay": 0.5}}})";
    GameApp app(options);
    ASSERT_TRUE(app.Start()) << app.error();
    auto opened = GameWindow::Open(app.engine(), {.size = {540, 960}, .hidden = true});
    if (!opened) GTEST_SKIP() << "no GL window here: " << opened.error;
    std::unique_ptr<GameWindow> window = std::move(*opened);
    PinGlDriver();
    GameConsoleHost host([&] { window->Frame(); });
    // The limit turns a start that never finishes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 1200 && !host.Ready(); ++i) window->Frame();
    ASSERT_TRUE(host.Ready());
    for (int i = 0; i < 5 * 60; ++i) window->Frame();  // the banner is asked for 3 s after start

    Shot shot;
    ASSERT_TRUE(Take(*window, dir.path() / "banner.png", shot));
    // 1080 / 2.625 is about 411.4 units across, so 540 pixels give 1.3125 per unit. In a 960-high
    // shot stripY is then 959 - 33 = 926.
    const float scale = 540.0f / (1080.0f / 2.625f);  // pixels per unit in this window
    const int stripY = shot.h - 1 - static_cast<int>(std::round(10 * scale + 20));  // inside the strip
    EXPECT_TRUE(Near(shot.At(20, stripY), {1, 1, 1})) << "the banner strip is white";
    EXPECT_TRUE(Near(shot.At(20, shot.h - 3), {0.92f, 0.93f, 0.96f}))
        << "under it, the frame's bottom margin";

    bool closed = false;
    Ads::Instance->ShowInterstitial([&](bool, bool, Advertiser) { closed = true; });
    // Ten frames are about 0.17 s at 60 a second, well short of the ad's one second, so the card
    // is still up when the shot is taken.
    for (int i = 0; i < 10; ++i) window->Frame();
    ASSERT_TRUE(Take(*window, dir.path() / "interstitial.png", shot));
    EXPECT_TRUE(Near(shot.At(8, shot.h / 2), {0.04f, 0.05f, 0.09f})) << "a dark backdrop over the game";
    EXPECT_TRUE(Near(shot.At(shot.w / 2, shot.h / 2 - 200), {0.26f, 0.52f, 0.96f})) << "AdMob's card";
    EXPECT_EQ(Time::timeScale(), 0) << "the game waits under the card";
    // Setting this variable to an existing folder keeps both pictures for viewing; overwriting
    // lets repeated runs use the same folder.
    if (const char* keep = std::getenv("PACKWISE_KEEP_SHOTS")) {
        std::filesystem::copy_file(dir.path() / "banner.png", std::filesystem::path(keep) / "banner.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir.path() / "interstitial.png",
                                   std::filesystem::path(keep) / "interstitial.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Up to 120 frames, about two seconds, cover the one-second ad. It has to end while the time
    // scale is 0, so its clock cannot depend on game time.
    for (int i = 0; i < 2 * 60 && !closed; ++i) window->Frame();
    EXPECT_TRUE(closed) << "the simulated viewer watches to the end and the ad closes";
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
