#pragma once
// The console's view of the running game: targets aimed through the main camera, UI clicks through
// the UI hit test, and the state object of docs/console.md.
#include <functional>
#include <string>

#include "app/Console.h"

namespace pw {

class Button;

class GameConsoleHost : public ConsoleHost {
public:
    /// `frame` runs one frame (and renders it when there is a window); `screenshot` writes the last
    /// frame, or is empty headless.
    GameConsoleHost(std::function<void()> frame,
                    std::function<bool(const std::string&, std::string&)> screenshot = {});

    std::optional<Vector2> Point(const std::string& target, std::string& error) override;
    bool Click(const std::string& name, std::string& error) override;
    void Play(int n) override;
    bool Ready() override;
    nlohmann::ordered_json State() override;
    nlohmann::ordered_json Events() override;
    bool Screenshot(const std::string& file, std::string& error) override;
    void Frame() override { m_frame(); }

    /// The visible button named `name`, or null.
    static Button* FindButton(const std::string& name);

private:
    std::function<void()> m_frame;
    std::function<bool(const std::string&, std::string&)> m_screenshot;
};

}  // namespace pw
