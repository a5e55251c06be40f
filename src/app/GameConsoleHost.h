#pragma once
// The console's view of the running game: targets aimed through the main camera, UI clicks through
// the UI hit test, and the state object of docs/console.md.
#include <functional>
#include <string>
#include <vector>

#include "app/Console.h"

namespace pw {

class GameConsoleHost : public ConsoleHost {
public:
    /// `frame` runs one frame (and renders it when there is a window); `screenshot` writes the last
    /// frame, or is empty headless.
    GameConsoleHost(std::function<void()> frame, std::function<Status(const std::string&)> screenshot = {});

    Result<Vector2> Point(const std::string& target) override;
    Status Click(const std::string& name) override;
    void Play(int n) override;
    bool Ready() override;
    bool CanPlay() override;
    nlohmann::ordered_json State() override;
    nlohmann::ordered_json Events() override;
    Status Screenshot(const std::string& file) override;
    void Frame() override { m_frame(); }

    /// One kind of target of `point`/`tap`: "KIND" or "KIND:A:B..." with `args` words after the kind.
    struct Target {
        std::string kind;   ///< first word, unique ("box")
        size_t args = 0;    ///< words after the kind, separated by ':'
        std::string usage;  ///< "box:I", listed when a target is unknown
        /// The pixel aiming at the target named by `args`, or the message why there is none.
        std::function<Result<Vector2>(const std::vector<std::string>& args)> aim;
    };
    /// Adds a target kind after the built-in ones (door, box, basket, cell, good, background).
    void AddTarget(Target target);

    /// Fills some fields of the state object; sections run in the order they were added.
    using StateSection = std::function<void(nlohmann::ordered_json& state)>;
    /// Adds fields after the built-in ones (docs/console.md lists them all).
    void AddStateSection(StateSection section) { m_state.push_back(std::move(section)); }

private:
    std::function<void()> m_frame;
    std::function<Status(const std::string&)> m_screenshot;
    std::vector<Target> m_targets;
    std::vector<StateSection> m_state;
};

}  // namespace pw
