#pragma once
// Builds UI trees in code, fluently; screen templates are one builder function each:
//
//   auto proto = GameObject::CreateDetached("GameScreen");       // a template prototype
//   UIBuilder root(proto.get());
//   root.Stretch();
//   root.Child("BtnOk").At({1, 0}, {-60, 60}, {180, 180})       // bottom-right corner
//       .Image(Color{0.2f, 0.7f, 0.3f}, UIShape::RoundedRect, 40)
//       .Button().OnClick(screen, &GameScreen::OnClickOk)
//       .Label("\u2713", 96, Color{1, 1, 1});
//
// Every object made here has a RectTransform. A new child starts as in the editor: centred anchors
// and pivot, size 100 x 100. Setters act on this builder's object and return it, so calls chain;
// Child() returns a builder of the new child.
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pw {

class UIBuilder {
public:
    /// Wraps `go`, adding a RectTransform when it has none.
    explicit UIBuilder(GameObject* go);
    /// A root object with a Canvas in the active scene (the active scene's root).
    static UIBuilder Canvas(std::string name, int sortingOrder = 0);

    /// A new child of this object.
    UIBuilder Child(std::string name) const;

    // Layout.
    UIBuilder& Anchors(glm::vec2 min, glm::vec2 max);
    UIBuilder& Pivot(glm::vec2 p);
    UIBuilder& Pos(glm::vec2 anchoredPosition);
    UIBuilder& Size(glm::vec2 sizeDelta);
    /// Anchors and pivot at `anchor`, then position and size: the usual fixed-size widget.
    UIBuilder& At(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
    /// Fills the parent with insets from its edges.
    UIBuilder& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UIBuilder& Scale(float s);
    UIBuilder& Active(bool a);

    // Graphics.
    UIBuilder& Image(Color color, UIShape shape = UIShape::Rect, float cornerRadius = 0);
    UIBuilder& Image(Color color, Sprite sprite);
    /// Makes the image a Filled one showing `amount`.
    UIBuilder& Fill(pw::Image::FillMethod method, int origin, float amount);
    UIBuilder& Raycast(bool target);
    /// A text label on this object.
    UIBuilder& Text(std::string text, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter);
    /// A stretched child "Label" with a text label (a button's caption or icon).
    UIBuilder& Label(std::string text, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter);
    UIBuilder& Shadow(Color color, glm::vec2 offset = {0, 4});

    // Behaviour.
    UIBuilder& Button();
    template <class T>
    UIBuilder& OnClick(T* target, void (T::*method)()) {
        button()->onClick.AddListener(target, method);
        return *this;
    }
    UIBuilder& Group(float alpha, bool interactable = true, bool blocksRaycasts = true);
    /// Adds (or extends) an animator with the state `name`.
    UIBuilder& Anim(const std::string& name, AnimClip clip);
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return m_go->AddComponent<T>(std::forward<Args>(args)...);
    }

    GameObject* go() const { return m_go; }
    Transform& transform() const { return m_go->transform(); }
    RectTransform* rect() const { return m_go->GetComponent<RectTransform>(); }
    pw::Image* image() const { return m_go->GetComponent<pw::Image>(); }
    /// The object's text label, or its "Label" child's.
    pw::Text* text() const;
    pw::Button* button() const { return m_go->GetComponent<pw::Button>(); }

private:
    template <class T>
    T* Ensure() {
        if (T* t = m_go->GetComponent<T>()) return t;
        return m_go->AddComponent<T>();
    }

    GameObject* m_go;
};

}  // namespace pw
