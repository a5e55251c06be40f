/*
 * Finds the UI's widgets by walking the loaded scenes' canvases, and answers queries about them as
 * JSON, object pointers or a single button. One walk gives each widget its screen name; a filter
 * then keeps those with a part that shows, and the widget and screen lists are built on that. The
 * button search uses the unfiltered walk and does its own visibility test. Nothing is cached, so
 * each query sees the scenes as they are at the call.
 */
#include "app/UiQuery.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIScreen.h"

namespace pw {
namespace {

using Json = nlohmann::ordered_json;

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The screen name that `go` itself stands for, or empty: its screen component's class, or the
// object's own name when that names a screen (a plain cover such as the loading screen).
std::string ScreenNameOf(const GameObject& go) {
    // A UIScreen decides at once, whatever its class is called; the "Screen" ending matters only
    // for the other components and then for the object's name.
    if (const UIScreen* s = go.GetComponent<UIScreen>()) return UiQuery::ClassName(*s);
    std::vector<Component*> all;
    go.GetComponents<Component>(all);
    for (const Component* c : all)
        if (std::string n = UiQuery::ClassName(*c); EndsWith(n, "Screen")) return n;
    return EndsWith(go.name(), "Screen") ? go.name() : std::string();
}

// The object is borrowed from its scene, so a Widget must not be kept past changes to the scene.
struct Widget {
    const GameObject* go;
    std::string screen;
};

// Visible widgets of every loaded scene's canvases, parents before children.
std::vector<Widget> VisibleWidgets() {
    std::vector<Widget> out;
    // The lambda receives itself as `self` because it cannot name itself to recurse.
    auto walk = [&out](auto& self, const GameObject& go, const std::string& screen) -> void {
        // An inactive object ends the walk of its whole branch.
        if (!go.activeInHierarchy()) return;
        std::string mine = screen;
        // A screen nested in another takes over for itself and everything below it; siblings keep
        // the outer name, since `mine` is local to this call.
        if (std::string s = ScreenNameOf(go); !s.empty()) mine = std::move(s);
        const bool widget = go.GetComponent<Text>() || go.GetComponent<Image>() || go.GetComponent<Button>();
        // Widgets() reads the RectTransform without a null check and relies on this condition.
        if (widget && go.GetComponent<RectTransform>()) out.push_back({&go, mine});
        for (int i = 0; i < go.transform().childCount(); ++i)
            self(self, go.transform().GetChild(i)->gameObject(), mine);
    };
    for (Scene* s : Engine::Get().scenes().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (root->GetComponent<Canvas>()) walk(walk, *root, root->name());
    return out;
}

bool Visible(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

}  // namespace

std::string UiQuery::ClassName(const Object& o) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status),
                                             std::free);
    std::string name = status == 0 && d ? d.get() : typeid(o).name();
    const size_t colon = name.rfind("::");
    // "pw::SuccScreen" has its last "::" at 2, so the name starts at 4: "SuccScreen".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

// The parts of `go` that show: its visible button, enabled text label and enabled image.
struct Shown {
    // Null means the object lacks that part or the part does not show.
    const Button* button;
    const Text* text;
    const Image* image;
    bool any() const { return button || text || image; }
};
Shown ShownOf(const GameObject& go) {
    const Button* button = go.GetComponent<Button>();
    const Text* text = go.GetComponent<Text>();
    const Image* image = go.GetComponent<Image>();
    // Text and image need only their enabled flag here, because the objects come from
    // VisibleWidgets(), which has already passed over inactive ones.
    return {Visible(button) ? button : nullptr, text && text->enabled() ? text : nullptr,
            image && image->enabled() ? image : nullptr};
}

std::vector<Widget> ShownWidgets(const std::string& screen) {
    std::vector<Widget> out;
    for (Widget& w : VisibleWidgets())
        if ((screen.empty() || w.screen == screen) && ShownOf(*w.go).any()) out.push_back(std::move(w));
    return out;
}

}  // namespace

std::vector<const GameObject*> UiQuery::WidgetObjects(const std::string& screen) {
    std::vector<const GameObject*> out;
    for (const Widget& w : ShownWidgets(screen)) out.push_back(w.go);
    return out;
}

Json UiQuery::Widgets(const std::string& screen) {
    Json out = Json::array();
    for (const Widget& w : ShownWidgets(screen)) {
        const GameObject& go = *w.go;
        const auto [button, text, image] = ShownOf(go);
        // Button wins over text, and text over image, but the optional fields below do not depend
        // on the kind: a button with a filled image on the same object reports both "interactable"
        // and "fill".
        Json j{{"screen", w.screen},
               {"name", go.name()},
               {"kind", button ? "button"
                        : text ? "text"
                               : "image"}};
        if (text) j["text"] = text->text();
        if (image && image->type() == Image::Type::Filled) j["fill"] = image->fillAmount();
        if (button) j["interactable"] = button->IsInteractable();
        const Rect r = go.GetComponent<RectTransform>()->ScreenRect();
        // A tenth of a pixel is plenty for aiming and keeps the answer readable.
        auto px = [](float v) { return std::round(v * 10) / 10; };
        j["rect"] = Json::array({px(r.x), px(r.y), px(r.width), px(r.height)});
        out.push_back(std::move(j));
    }
    return out;
}

Json UiQuery::Screens() {
    Json out = Json::array();
    // The linear search keeps the order of first appearance. A screen with no shown widget is not
    // listed.
    for (const Json& w : Widgets())
        if (std::find(out.begin(), out.end(), w["screen"]) == out.end()) out.push_back(w["screen"]);
    return out;
}

Result<Button*> UiQuery::FindButton(const std::string& path) {
    // Only the first slash splits: "A/B/C" means screen "A" and name "B/C". An empty screen part,
    // as in "/Play", searches every screen, like "Play" alone.
    const size_t slash = path.find('/');
    const std::string screen = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<std::pair<Button*, std::string>> found;
    // Starts true when no screen was asked for, so the unknown-screen message cannot come up then.
    bool screenSeen = screen.empty();
    for (const Widget& w : VisibleWidgets()) {
        screenSeen = screenSeen || w.screen == screen;
        if (w.go->name() != name || (!screen.empty() && w.screen != screen)) continue;
        // A button that is visible but not interactable still counts as found.
        if (Button* b = w.go->GetComponent<Button>(); Visible(b)) found.push_back({b, w.screen});
    }
    if (found.size() == 1) return found.front().first;
    if (!screenSeen) return Result<Button*>::Fail("no open screen '" + screen + "'");
    if (found.empty())
        return Result<Button*>::Fail("no visible button named '" + name + "'" +
                                     (screen.empty() ? "" : " on " + screen));
    std::string error = "several visible buttons named '" + name + "' (";
    // Lists each match in the form the caller can pass back, such as "A/Play, B/Play".
    for (size_t i = 0; i < found.size(); ++i) error += (i ? ", " : "") + found[i].second + "/" + name;
    return Result<Button*>::Fail(error + ")");
}

}  // namespace pw
