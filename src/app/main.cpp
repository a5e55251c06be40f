// packwise: the game. The window is not built yet, so every run is headless: it boots the game,
// runs a few seconds of frames and reports how far it got.
#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "gameplay/GamePlay.h"
#include "platform/DataDir.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) pw::DataDir::SetOverride(argv[++i]);
    }
    pw::GameApp app;
    if (!app.Start()) {
        std::fprintf(stderr, "packwise: %s\n", app.error().c_str());
        return 1;
    }
    constexpr int kFrames = 5 * 60;
    app.Frames(kFrames);
    const pw::GamePlay* gp = pw::GamePlay::Instance;
    std::printf("packwise: ran %d headless frames; level %d %s. There is no window yet.\n", kFrames,
                gp ? gp->CurrentLevel() : 0, gp && gp->IsStageReady() ? "ready" : "not ready");
    return 0;
}
