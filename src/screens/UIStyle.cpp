/*
 * Builds the shared widgets by chaining UIBuilder calls and hands back a builder or component for
 * the caller to go on with. Both button styles go through Raised and differ in shape and in how
 * the caption size is chosen. A popup puts its dim backdrop on the full-screen root and its card
 * inside SafeFrame, so the card is fitted to the safe area while the backdrop still covers the
 * whole screen.
 */
#include "screens/UIStyle.h"

#include "screens/SafeArea.h"

namespace pw {
namespace {

// Container, base, face and caption of a raised button, centred on `centre` from `anchor` (so scale
// tweens and pulses grow it in place).
UIBuilder Raised(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre, glm::vec2 size,
                 Color face, std::string caption, float captionSize, Color captionColor, bool pill) {
    UIBuilder b =
        parent.Child(std::move(name)).Anchors(anchor, anchor).Pivot({0.5f, 0.5f}).Pos(centre).Size(size);
    const UIShape shape = pill ? UIShape::Pill : UIShape::RoundedRect;
    // Corners grow with the button: a height of 100 gives a radius of 30.
    const float radius = pill ? 0 : size.y * 0.3f;
    // The two opposite offsets move the base down by kButtonDepth without changing its height,
    // which leaves a strip showing under the face. It is created before the face so that the face
    // covers the rest.
    b.Child("Base")
        .Stretch(0, -UIStyle::kButtonDepth, 0, UIStyle::kButtonDepth)
        .Image(UIStyle::Darker(face), shape, radius)
        .Raycast(false);
    UIBuilder f = b.Child("Face").Stretch().Image(face, shape, radius);
    // The highlight lies in the upper half of the face. For a height of 100 it is 20 units
    // narrower than the face and 38 units high: half the height less 12.
    f.Child("Shine")
        .Anchors({0, 0.5f}, {1, 1})
        .Size({-size.y * 0.2f, -size.y * 0.12f})
        .Pos({0, -size.y * 0.03f})
        .Image(Color{1, 1, 1, 0.16f}, shape, radius * 0.8f)
        .Raycast(false);
    f.Label(std::move(caption), captionSize, captionColor).Shadow(Color{0, 0, 0, 0.18f}, {0, 3});
    // The Button has to be added before button() can return it. It sits on the container, so base,
    // face and caption move as one, while its tint is directed to the face.
    b.Button();
    b.button()->SetTargetGraphic(f.image());
    return b;
}

}  // namespace

UIBuilder UIStyle::IconButton(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre,
                              float size, Color face, std::string icon, Color iconColor, float iconSize) {
    // An iconSize of 0 or below selects the default, so a 120-unit button gets a 66-unit glyph.
    return Raised(parent, std::move(name), anchor, centre, {size, size}, face, std::move(icon),
                  iconSize > 0 ? iconSize : size * 0.55f, iconColor, false);
}

UIBuilder UIStyle::PillButton(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre,
                              glm::vec2 size, Color face, std::string caption, float captionSize,
                              Color captionColor) {
    return Raised(parent, std::move(name), anchor, centre, size, face, std::move(caption), captionSize,
                  captionColor, true);
}

UIBuilder UIStyle::PopupCard(UIBuilder root, glm::vec2 size) {
    root.Stretch();
    root.Child("Dim").Stretch().Image(Dim);
    // The height to fit includes the margin above and below the card: a 900-unit card asks for
    // 980.
    UIBuilder card = SafeFrame(root, size.y + 2 * kFrameMargin).Child("Card").At({0.5f, 0.5f}, {0, 0}, size);
    card.Child("Base").Stretch(0, -14, 0, 14).Image(Darker(Face, 0.8f), UIShape::RoundedRect, 60);
    card.Child("Face").Stretch().Image(Face, UIShape::RoundedRect, 60);
    return card;
}

UIBuilder UIStyle::SafeFrame(UIBuilder root, float fitHeight) {
    UIBuilder frame = root.Child("Frame").Stretch();
    frame.Add<SafeArea>()->FitHeight = fitHeight;
    return frame;
}

UIBuilder UIStyle::Title(UIBuilder parent, std::string name, std::string text, float y, float size,
                         Color color) {
    // Anchored to both top corners, so the width follows the parent; the -60 leaves 30 units free
    // on each side. A text size of 100 gets a box 140 units high.
    return parent.Child(std::move(name))
        .Anchors({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Pos({0, -y})
        .Size({-60, size * 1.4f})
        .Text(std::move(text), size, color);
}

// The count reads "0" until the caller sets it through the returned pointer. The pill and the coin
// ignore raycasts, so they do not catch touches themselves.
Text* UIStyle::CoinBalance(UIBuilder parent, glm::vec2 anchor, glm::vec2 centre) {
    UIBuilder balance = parent.Child("Balance").At(anchor, centre, {300, 100}).Image(Panel, UIShape::Pill);
    balance.Raycast(false);
    balance.Child("Coin").At({0, 0.5f}, {18, 0}, {64, 64}).Image(Gold, UIShape::Circle).Raycast(false);
    return balance.Child("CoinText")
        .Stretch(96, 0, 20, 0)
        .Text("0", 52, White, TextAnchor::MiddleLeft)
        .go()
        ->GetComponent<Text>();
}

}  // namespace pw
