#pragma once
// Procedural meshes. Scene objects describe their shape with a MeshShape (the "shared mesh" of a
// mesh filter); the renderer builds the triangles once per distinct description and caches them.
//
// Coordinates are the game's: left-handed, +y up, a camera looks along +z. Every shape is centred
// on its bounding box, whose extent is `size`. Triangles are wound so that the cross product
// (b - a) x (c - a) points out of the surface (the renderer's culling relies on that), normals are
// unit length and point outward.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

/// The vertex colour that draws the material's colour unchanged (rgb a shade of it, alpha 0).
inline const glm::vec4 kMaterialShade{1, 1, 1, 0};

struct MeshShape {
    enum class Kind {
        Box,         ///< flat-shaded cuboid
        RoundedBox,  ///< cuboid with rounded edges and corners of radius `roundness`
        Cylinder,    ///< upright (axis +y), elliptic when size.x != size.z, flat caps
        Sphere,      ///< ellipsoid filling `size`
        Carton,      ///< milk carton: gable roof (ridge along x), fin, cap; band, fin and cap in `accent`
        Plane,       ///< horizontal rectangle size.x by size.z at y = 0, facing +y
        Quad,        ///< vertical rectangle size.x by size.y at z = 0, facing -z (towards a camera in front)
        // Groceries: one merged mesh each, in the material's colour with details of their own.
        Apple,       ///< apple with a dimple, stem and leaf
        Orange,      ///< orange with a green calyx and a small leaf
        Watermelon,  ///< striped melon (stripes a darker shade), stem nub on top
        Can,         ///< drinks can: metal rims, pull tab, a band label in `accent`
        Cup,         ///< yoghurt cup widening upwards, foil lid, a band label in `accent`
        Bottle,      ///< bottle with shoulders, neck and cap; label band and cap in `accent`
        Loaf,        ///< bread loaf along z: domed darker crust with pale scores
        Cheese,      ///< cheese block with holes
        Butter,      ///< butter block with a paper band in `accent`
        EggCarton,   ///< open carton tray holding two rows of eggs (the eggs in `accent`)
        JuiceBox,    ///< juice brick lying along x: label panel in `accent` with a fruit, a straw
        Cake,        ///< round layered cake: cream layer lines, dollops and a cherry
        CerealBox,   ///< upright box: front panel in `accent` with a bowl of flakes
        PizzaBox,    ///< flat box whose lid is printed with a pizza (`accent` the cheese)
    };
    Kind kind = Kind::Box;
    glm::vec3 size{1, 1, 1};
    float roundness = 0.1f;  ///< RoundedBox: edge radius in mesh units, clamped to half the smallest side
    int segments = 24;       ///< Cylinder and Sphere: steps around; RoundedBox: steps per quarter circle / 4
    float roof = 0.3f;       ///< Carton: share of size.y taken by the gable roof and fin (0..0.9)
    /// Second colour of the groceries (labels, prints), as a vertex colour: the default draws it in
    /// the material's colour.
    glm::vec4 accent = kMaterialShade;

    bool operator==(const MeshShape&) const = default;
};

/// Hash for caching meshes by description.
struct MeshShapeHash {
    size_t operator()(const MeshShape& s) const;
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    /// rgb a shade of the material's colour (alpha 0) or a colour of its own (alpha 1).
    glm::vec4 color = kMaterialShade;
};

/// Indexed triangle list on the CPU.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle

    /// Builds the triangles of `shape` (sizes below 1e-4 are raised to it, segments kept in 3..128).
    static MeshData Build(const MeshShape& shape);
};

}  // namespace pw
