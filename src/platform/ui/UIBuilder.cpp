/*
 * Forwards chained calls to the components of one wrapped object, adding most components on first
 * use. Repeated calls therefore reconfigure the same Image, Text or Button, while Child and Label
 * create a new object each time. The builder holds just a plain pointer and does not own the
 * object.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace pw {

UIBuilder::UIBuilder(GameObject* go) : m_go(go) { Ensure<RectTransform>(); }

UIBuilder UIBuilder::Canvas(std::string name, int sortingOrder) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<pw::Canvas>()->SetSortingOrder(sortingOrder);
    return UIBuilder(go);
}

UIBuilder UIBuilder::Child(std::string name) const { return UIBuilder(m_go->CreateChild(std::move(name))); }

UIBuilder& UIBuilder::Anchors(glm::vec2 min, glm::vec2 max) {
    rect()->SetAnchors(min, max);
    return *this;
}

UIBuilder& UIBuilder::Pivot(glm::vec2 p) {
    rect()->SetPivot(p);
    return *this;
}

UIBuilder& UIBuilder::Pos(glm::vec2 p) {
    rect()->SetAnchoredPosition(p);
    return *this;
}

UIBuilder& UIBuilder::Size(glm::vec2 s) {
    rect()->SetSizeDelta(s);
    return *this;
}

// Sharing one point between anchors and pivot makes pos the gap from that parent corner or edge.
// With anchor {1, 0} and pos {-60, 60}, the right edge sits 60 left of the parent's and the bottom
// edge 60 above it.
UIBuilder& UIBuilder::At(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    RectTransform* r = rect();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    return *this;
}

UIBuilder& UIBuilder::Stretch(float left, float bottom, float right, float top) {
    RectTransform* r = rect();
    r->SetAnchors({0, 0}, {1, 1});
    // The pivot is set before the offsets, whose setters use it to split a change between size and
    // position.
    r->SetPivot({0.5f, 0.5f});
    r->SetOffsetMin({left, bottom});
    // Insets count inwards, so right and top are negated. Stretch(10, 20, 30, 40) in a 400 x 300
    // parent gives a sizeDelta of (-40, -60) and a rect of 360 x 240.
    r->SetOffsetMax({-right, -top});
    return *this;
}

UIBuilder& UIBuilder::Scale(float s) {
    transform().SetLocalScale({s, s, 1});
    return *this;
}

UIBuilder& UIBuilder::Active(bool a) {
    m_go->SetActive(a);
    return *this;
}

UIBuilder& UIBuilder::Image(Color color, UIShape shape, float cornerRadius) {
    // The sprite stays white so that `color` alone tints the shape.
    return Image(color, Sprite::Shape(shape, {1, 1, 1, 1}, cornerRadius));
}

UIBuilder& UIBuilder::Image(Color color, Sprite sprite) {
    pw::Image* img = Ensure<pw::Image>();
    img->SetColor(color);
    img->SetSprite(std::move(sprite));
    return *this;
}

UIBuilder& UIBuilder::Fill(pw::Image::FillMethod method, int origin, float amount) {
    pw::Image* img = Ensure<pw::Image>();
    img->SetType(pw::Image::Type::Filled);
    img->SetFillMethod(method);
    img->SetFillOrigin(origin);
    img->SetFillAmount(amount);
    return *this;
}

// Affects graphics already on this object, so call it after Image or Text; a "Label" child is not
// reached.
UIBuilder& UIBuilder::Raycast(bool target) {
    if (pw::Image* img = image()) img->SetRaycastTarget(target);
    if (pw::Text* t = m_go->GetComponent<pw::Text>()) t->SetRaycastTarget(target);
    return *this;
}

UIBuilder& UIBuilder::Text(std::string text, float size, Color color, TextAnchor align) {
    pw::Text* t = Ensure<pw::Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(align);
    return *this;
}

UIBuilder& UIBuilder::Label(std::string text, float size, Color color, TextAnchor align) {
    // The caption lives on the child, but the chain continues on this object.
    Child("Label").Stretch().Text(std::move(text), size, color, align);
    return *this;
}

pw::Text* UIBuilder::text() const {
    if (pw::Text* t = m_go->GetComponent<pw::Text>()) return t;
    Transform* label = transform().Find("Label");
    return label ? label->gameObject().GetComponent<pw::Text>() : nullptr;
}

UIBuilder& UIBuilder::Shadow(Color color, glm::vec2 offset) {
    // Does nothing until a Text or Label call has made a label.
    if (pw::Text* t = text()) t->SetShadow(color, offset);
    return *this;
}

UIBuilder& UIBuilder::Button() {
    Ensure<pw::Button>();
    return *this;
}

UIBuilder& UIBuilder::Group(float alpha, bool interactable, bool blocksRaycasts) {
    CanvasGroup* g = Ensure<CanvasGroup>();
    g->SetAlpha(alpha);
    g->SetInteractable(interactable);
    g->SetBlocksRaycasts(blocksRaycasts);
    return *this;
}

UIBuilder& UIBuilder::Anim(const std::string& name, AnimClip clip) {
    Ensure<Animator>()->AddState(name, std::move(clip));
    return *this;
}

}  // namespace pw
