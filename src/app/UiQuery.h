#pragma once
// The console's generic view of the UI: every visible widget of the open screens, and button look-up
// by name, so automation reads any label and presses any button without code per screen.
//
// A widget is an active object carrying a text label, an image or a button. Its screen is the
// nearest object at or above it that stands for a screen: one with a UIScreen, a component whose
// class name ends in "Screen", or an object so named (the loading cover); widgets outside every
// screen belong to their canvas root.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace pw {

class Button;
class GameObject;
class Object;

class UiQuery {
public:
    /// Every visible widget in draw order, each as {screen, name, kind, text?, fill?, interactable?,
    /// rect: [x, y, w, h] in screen pixels (top-left origin)}. `kind` is "button", "text" or
    /// "image". With a non-empty `screen`, only that screen's widgets.
    static nlohmann::ordered_json Widgets(const std::string& screen = "");
    /// The objects behind Widgets(screen), in the same order (valid until objects change).
    static std::vector<const GameObject*> WidgetObjects(const std::string& screen = "");
    /// The screens Widgets() names, each once, in draw order: every open screen of every loaded
    /// scene (the game's, the shop's, the reward scenes').
    static nlohmann::ordered_json Screens();

    /// The visible button named by `path`: "NAME" (unique among the visible buttons) or
    /// "SCREEN/NAME". Otherwise the message naming what is wrong (none, several, unknown screen).
    static Result<Button*> FindButton(const std::string& path);

    /// Class name of an object without its namespace ("SuccScreen").
    static std::string ClassName(const Object& o);
};

}  // namespace pw
