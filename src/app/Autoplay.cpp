#include "app/Autoplay.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/AssetLoader.h"
#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameCommands.h"
#include "app/GameConsoleHost.h"
#include "app/LevelChecker.h"
#include "app/UiQuery.h"
#include "gameplay/AllLevels.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "screens/SuccScreen.h"

namespace pw {
namespace {

using Move = LevelChecker::Move;

// Drives the game the way the console does and counts the taps; each game frame goes through
// `frame` (the engine's step headless, a window's frame in the window figures).
class Bot {
public:
    Bot(GameApp& app, std::function<void()> frame)
        : m_app(app), m_frame(std::move(frame)), m_host(m_frame), m_console(m_host) {
        RegisterGameCommands(m_console, m_host);
    }

    // One console command; false (with the error kept) when it failed.
    bool Do(const std::string& command) {
        const auto answer = nlohmann::json::parse(m_console.Execute(command));
        if (command.rfind("tap", 0) == 0) ++taps;
        if (answer.value("ok", false)) return true;
        error = command + ": " + answer.value("error", std::string("failed"));
        return false;
    }

    // Runs frames until `done` holds; false after `seconds` of game frames.
    template <class F>
    bool WaitFor(F done, float seconds, const char* what) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            m_frame();
        }
        if (done()) return true;
        error = std::string("timed out waiting for ") + what;
        return false;
    }

    // The level on show, from its closed door to the win.
    bool PlayToWin(const std::vector<Move>& moves) {
        LevelManager* lm = LevelManager::Instance;
        if (!Do("ready") || !Do("tap door")) return false;
        for (const Move& m : moves) {
            lm = LevelManager::Instance;
            BoxConroller* want = lm->baseboxGrids[m.box]->BoxConroller.get();
            if (lm->ActiveBox.get() != want) {
                BoxConroller* open = lm->ActiveBox.get();
                if (open && (!Do("tap background") ||
                             !WaitFor([&] { return !lm->ActiveBox; }, 3, "the open box to close")))
                    return false;
                // A box flying home still covers the fridge; let it land first.
                if (open)
                    for (int i = static_cast<int>(open->travelDuration * 60) + 2; i > 0; --i) m_frame();
                if (!Do(fmt::format("tap box:{}", m.box)) ||
                    !WaitFor([&] { return want->IsReady; }, 3, "the box to open"))
                    return false;
            }
            BasketManager* bm = BasketManager::Instance;
            if (bm->selectedBasket.get() != lm->BasketControllers[m.basket].get() &&
                (!ScrollIntoView(m.basket) || !Do(fmt::format("tap basket:{}", m.basket))))
                return false;
            const int before = lm->CompletedCount;
            if (!Do(fmt::format("tap cell:{}:{}:{}", m.box, m.x, m.y))) return false;
            if (LevelManager::Instance->CompletedCount != before + 1 &&
                GamePlay::Instance->GameState != GameState::Result) {
                error = fmt::format("the tap on cell {}:{}:{} placed nothing", m.box, m.x, m.y);
                return false;
            }
        }
        return WaitFor([] { return GamePlay::Instance->GameState == GameState::Result; }, 2, "the win");
    }

    // The level on show to its win, then on through the screens after it to the next level.
    bool Play(const std::vector<Move>& moves) {
        if (!PlayToWin(moves)) return false;
        // The level-complete screen opens at the end of the win sequence (after the skin reward on
        // the levels that show it); continue from it.
        if (!WaitFor(
                [this] {
                    DeclineReward();
                    return SuccScreen::Instance && SuccScreen::Instance->BtnContinue &&
                           SuccScreen::Instance->BtnContinue->isActiveAndEnabled();
                },
                30, "the level-complete screen"))
            return false;
        if (!Do("click " + SuccScreen::Instance->BtnContinue->gameObject().name())) return false;
        // Some levels are followed by the coin reward scene before the next one starts.
        return WaitFor(
            [this] {
                DeclineReward();
                return GamePlay::Instance->GameState == GameState::Gaming;
            },
            30, "the next level");
    }

    // The reward screens between levels: the bot declines them as soon as it can.
    void DeclineReward() {
        for (const char* button : {"SkinReward/BtnNoThank", "CoinReward/BtnNoThank"})
            if (UiQuery::FindButton(button)) {
                Do(std::string("click ") + button);
                return;
            }
    }

    // Drags the basket row sideways, as a finger would, until basket `index` is well inside the screen.
    bool ScrollIntoView(int index) {
        const float w = static_cast<float>(m_app.engine().input().screenSize().x);
        for (int attempt = 0; attempt < 6; ++attempt) {
            // Where the basket is, on the screen or off it (`point` aims only at what is on it).
            LevelManager* lm = LevelManager::Instance;
            Camera* cam = Camera::main();
            if (!lm || !cam || index >= static_cast<int>(lm->BasketControllers.size()) ||
                !lm->BasketControllers[index])
                break;
            const Vector3 p = cam->WorldToScreenPoint(lm->BasketControllers[index]->transform().position());
            const float x = p.x, y = p.y;
            if (x > 0.2f * w && x < 0.8f * w) return true;
            const float from = 0.5f * w, to = from - (x - 0.5f * w) * 0.8f;
            if (!Do(fmt::format("down {} {}", from, y))) return false;
            for (int k = 1; k <= 8; ++k)
                if (!Do(fmt::format("drag {} {}", from + (to - from) * k / 8, y))) return false;
            if (!Do(fmt::format("up {} {}", to, y))) return false;
        }
        return true;  // the tap itself says whether the basket can be reached
    }

    int taps = 0;
    std::string error;

private:
    GameApp& m_app;
    std::function<void()> m_frame;
    GameConsoleHost m_host;
    Console m_console;
};

}  // namespace

Result<std::vector<LevelChecker::Move>> PlanLevel(GameApp& app, int level) {
    LevelChecker checker(app.assets().config, LevelChecker::Limits{});
    LevelChecker::LevelReport r = checker.Check(*app.assets().levels, level);
    if (!r.winnable) return Result<std::vector<LevelChecker::Move>>::Fail(r.problem);
    return std::move(r.moves);
}

Status PlayToWin(GameApp& app, const std::vector<LevelChecker::Move>& moves, std::function<void()> frame) {
    Bot bot(app, std::move(frame));
    if (!bot.PlayToWin(moves)) return Status::Fail(bot.error);
    return {};
}

int RunAutoplay(GameApp& app, int levels, std::ostream& out) {
    const AllLevels& list = *app.assets().levels;
    const int count = static_cast<int>(list.Levels.size());
    const int first = PlayerPrefs::GetInt("LevelNum", 1);

    // Plans first, while no game scene runs: the checker needs the stage to itself.
    std::vector<std::vector<Move>> plans(static_cast<size_t>(std::max(levels, 0)));
    for (int i = 0; i < levels; ++i) {
        auto plan = PlanLevel(app, (first + i - 1) % count + 1);
        if (!plan) {
            out << fmt::format("level {}: no winning sequence found ({})\n", first + i, plan.error);
            return 1;
        }
        plans[static_cast<size_t>(i)] = std::move(*plan);
    }
    app.engine().Step();  // the checker's stage goes at the end of this frame

    Bot bot(app, [&app] { app.engine().Step(); });
    int won = 0;
    double totalSeconds = 0;
    for (int i = 0; i < levels; ++i) {
        const int level = first + i;
        const int tapsBefore = bot.taps;
        const double start = app.engine().time().time;
        const bool ok = bot.Play(plans[i]);
        const double seconds = app.engine().time().time - start;
        totalSeconds += seconds;
        out << fmt::format("level {}: {} taps, {:.1f} s, {}\n", level, bot.taps - tapsBefore, seconds,
                           ok ? "won" : "lost (" + bot.error + ")")
            << std::flush;
        if (!ok) break;
        ++won;
    }
    out << fmt::format("autoplay: {} of {} levels won, {} taps, {:.1f} s of game time\n", won, levels,
                       bot.taps, totalSeconds);
    return won == levels ? 0 : 1;
}

}  // namespace pw
