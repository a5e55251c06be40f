#pragma once
// What the asset files say about each kind of template, checked and with defaults filled in.
// TemplateFactory turns a definition into a prototype object tree. Sizes are world units (before
// any scale); colours are linear RGBA in [0, 1].
#include <string>

#include "gameplay/ObjectData.h"
#include "platform/math/Math.h"
#include "platform/render/MeshData.h"

namespace pw {

/// Default cell of a box: goods are modelled for this pitch unless their shape says otherwise.
inline constexpr float kStandardCell = 0.33f;
inline constexpr float kStandardLayer = 0.5f;

/// A good: the template waiting in a basket and the template placed into a box.
struct GoodDef {
    ObjectData block;  ///< cells along grid X, Y (depth) and Z (layers)
    Color color{1, 1, 1, 1};
    MeshShape shape;        ///< size defaults to the block at the standard cell, less a gap
    float mass = 1;         ///< kilograms of the basket good's body
    float basketScale = 1;  ///< size of the good while it waits in a basket
    int ID = 0;             ///< not read by the game
    int objectType = 0;     ///< not read by the game
    std::string groceryShopID, groceryShopName, groceryShopImage;  ///< not read by the game
};

/// A box with its grid and its open pose.
struct BoxDef {
    int sizeX = 1, sizeY = 1, sizeZ = 1;
    float gridSize = kStandardCell;
    float gridCellHeight = kStandardLayer;
    float sideOffset = 0;
    Vector3 position{0, 0, 0};  ///< world position of the open box
    Vector3 angle{0, 0, 0};     ///< world Euler angles of the open box
    float travelDuration = 0.4f;
    Color color{0.85f, 0.7f, 0.5f, 1};
    float wallThickness = 0.02f;
};

/// A basket of the row.
struct BasketDef {
    Vector3 size{0.6f, 0.3f, 0.6f};  ///< inner width, wall height, inner depth
    Color color{0.75f, 0.55f, 0.35f, 1};
    float wallThickness = 0.03f;
    float ShakeStrength = 10, ShakeDura = 0.3f;
    int ShakeVibrato = 10;
    float ShakeRandomness = 90;
};

/// A level piece: a fridge cabinet open towards -z with its door.
struct PieceDef {
    Vector3 size{2.4f, 2.8f, 1.4f};  ///< outer width, height, depth; the root sits at the bottom centre
    Vector3 euler{0, 0, 0};          ///< rotation of the root (the piece is placed at its template pose)
    Color color{0.93f, 0.95f, 0.97f, 1};
    Color doorColor{0.82f, 0.88f, 0.95f, 1};
    float wallThickness = 0.06f;
    float doorOpenDuration = 0.5f;
};

/// Theme scenery: fog colour, a backdrop and the ground.
struct ThemeDef {
    Vector3 euler{0, 0, 0};  ///< rotation of the root: the backdrop lies along its local +z
    Color FogColor{1, 1, 1, 1};
    Color background{0.78f, 0.88f, 0.98f, 1};
    Color ground{0.9f, 0.88f, 0.84f, 1};
};

/// A fridge skin: what the shop calls it and the colours the fridge wears with it.
struct SkinDef {
    int id = 0;  ///< from the template's name "Skin/<id>"
    std::string name;
    Color body{0.95f, 0.96f, 0.98f, 1};
    Color door{0.8f, 0.88f, 0.96f, 1};
    Color handle{0.72f, 0.75f, 0.8f, 1};
};

}  // namespace pw
