#pragma once
// What the game may ask about the device it runs on. The model text stands in for the phone's own
// report (e.g. "iPhone10,3", "iPad7,5", "SM-G960F"); on a desktop it is "Desktop" until the app or a
// test sets another. What is set (the model, the insets) is the current engine's, as the screen
// size is (Input::screenSize): two games in one process may stand for two devices.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace pw {

/// Screen pixels at the top (status bar, notch or camera cut-out) and at the bottom (gesture bar)
/// that the system may draw over; the layout keeps its controls inside.
struct SafeInsets {
    int top = 0;
    int bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

class DeviceInfo {
public:
    /// The device's model text, as the platform reports it ("Desktop" with no engine).
    static const std::string& deviceModel();
    /// Sets the current engine's model text; a caller bug with no engine current.
    static void SetDeviceModel(std::string model);
    /// Screen size in pixels (width, height) of the current engine.
    static glm::ivec2 screenSize();

    /// The safe-area insets of the current screen: the ones set (a phone's report, --safe-area),
    /// else those of a typical phone of the screen's shape (DefaultSafeInsets).
    static SafeInsets safeInsets();
    /// Sets the insets the platform reports (GameApp's `safeArea`, a page's resize); none goes back
    /// to the default for the screen's shape. A caller bug with no engine current.
    static void SetSafeInsets(std::optional<SafeInsets> insets);
    /// A phone-like guess for a desktop screen: a portrait screen taller than 18:9 has a cut-out
    /// (top 9 % of the width, 97 px at 1080 wide) and a gesture bar (bottom 4.5 %, 49 px); other
    /// shapes have none.
    static SafeInsets DefaultSafeInsets(glm::ivec2 screen);
};

}  // namespace pw
