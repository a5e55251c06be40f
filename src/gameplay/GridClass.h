#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

/// One cell of a box grid, made by the grid itself (never an asset).
class GridClass {
public:
    GridClass() = default;
    GridClass(const Vector3& position, bool filled, bool targetted, ObjectGridDataContainer* occupant)
        : localGridPosition(position), isFilled(filled), isGridTargetted(targetted), ObjectGrid(occupant) {}

    /// Cell position in the box's local space: centre in x and z, floor of the layer in y.
    Vector3 localGridPosition{0, 0, 0};
    bool isFilled = false;         ///< always false; not read by the game
    bool isGridTargetted = false;  ///< always false; not read by the game
    /// The placed good occupying the cell; reads as none once that good is destroyed.
    Ref<ObjectGridDataContainer> ObjectGrid;
    glm::ivec3 Coord{0, 0, 0};  ///< (x, y, z) index in the grid
    glm::ivec2 XY{0, 0};        ///< (x, y) column index

    bool HasObject() const { return ObjectGrid.get() != nullptr; }
    bool Empty() const { return !HasObject(); }
    int CoordX() const { return Coord.x; }
    int CoordY() const { return Coord.y; }
    int CoordZ() const { return Coord.z; }
};

}  // namespace pw
