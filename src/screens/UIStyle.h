#pragma once
// The look shared by every screen: a bright casual palette and the few widgets the screens are
// made of (raised buttons with a darker base, pill buttons, popup cards over a dimmed screen).
// Icons are glyphs of the game's font (DejaVu Sans), so nothing needs art files.
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/UIBuilder.h"

namespace pw {

struct UIStyle {
    static constexpr Color Ink{0.17f, 0.21f, 0.33f, 1};  ///< dark text on light faces
    static constexpr Color White{1, 1, 1, 1};
    static constexpr Color Face{0.98f, 0.98f, 1, 1};  ///< neutral button face
    /// A neutral button's face on a white card (a Face button there would not show).
    static constexpr Color Mist{0.84f, 0.87f, 0.94f, 1};
    static constexpr Color Green{0.30f, 0.78f, 0.40f, 1};
    static constexpr Color Orange{1.0f, 0.60f, 0.20f, 1};
    static constexpr Color Blue{0.27f, 0.58f, 0.98f, 1};
    static constexpr Color Purple{0.62f, 0.42f, 0.95f, 1};
    static constexpr Color Gold{1.0f, 0.80f, 0.16f, 1};
    static constexpr Color StarEmpty{0.16f, 0.2f, 0.32f, 0.45f};
    static constexpr Color Panel{0.10f, 0.14f, 0.26f, 0.55f};  ///< translucent dark backing
    static constexpr Color Dim{0.03f, 0.05f, 0.12f, 0.6f};     ///< behind popups
    static constexpr Color Shadow{0, 0, 0, 0.3f};              ///< text drop shadow
    /// The loading cover's, and the window's launch screen before it: one calm colour from the first
    /// frame on screen to the first level.
    static constexpr Color Launch{0.36f, 0.6f, 0.95f, 1};
    /// The game's name on the window's boot frames and the loading cover, as the hall spells it: its
    /// size and how far above the middle it stands, in canvas units, so the two line up.
    static constexpr const char* kGameName = "PACKWISE";
    static constexpr float kLaunchTitleSize = 150, kLaunchTitleRaise = 120;
    static constexpr float kTitleShadowDrop = 5;  ///< canvas units the titles' shadows fall

    static constexpr float kButtonDepth = 10;  ///< how far a button's base shows below its face

    /// Darker shade of `c` (a button's base).
    static Color Darker(Color c, float f = 0.72f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

    /// A raised rounded button `size` canvas units square, its centre at `centre` from the `anchor`
    /// point of the parent, showing `icon` (default size: 55% of the button). Returns the button
    /// object (its Button tints the face; it scales about its centre).
    static UIBuilder IconButton(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre,
                                float size, Color face, std::string icon, Color iconColor,
                                float iconSize = 0);
    /// A raised pill button with a caption, placed like IconButton.
    static UIBuilder PillButton(UIBuilder parent, std::string name, glm::vec2 anchor, glm::vec2 centre,
                                glm::vec2 size, Color face, std::string caption, float captionSize,
                                Color captionColor = White);
    static constexpr float kFrameMargin = 40;  ///< room kept around a popup's card

    /// A full-screen dim backdrop that takes every touch, and a white card of `size` on it, centred
    /// in the safe part of the screen above the banner (scaled down where it would not fit).
    /// `root` becomes full-screen; returns the card.
    static UIBuilder PopupCard(UIBuilder root, glm::vec2 size);
    /// The child "Frame" of a full-screen `root` that holds a screen's content inside the safe part
    /// of the screen above the banner; a layout that needs `fitHeight` canvas units of height is
    /// scaled down where the safe part is shorter (SafeArea). Backdrops stay on `root`.
    static UIBuilder SafeFrame(UIBuilder root, float fitHeight);
    /// The player's coins: a coin and its count on a dark pill, centred at `centre` from the `anchor`
    /// point of `parent` (the hall's and the shop's). Returns the count's text.
    static Text* CoinBalance(UIBuilder parent, glm::vec2 anchor, glm::vec2 centre);
    /// A label across the top part of `parent`, `y` units below its top edge.
    static UIBuilder Title(UIBuilder parent, std::string name, std::string text, float y, float size,
                           Color color);
};

}  // namespace pw
