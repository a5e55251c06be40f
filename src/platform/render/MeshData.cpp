/*
 * Turns a shape description into triangles and hashes such descriptions for use as map keys. Build
 * clamps the size and segment count, then lets a MeshBuilder fill the mesh it returns.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <functional>

#include "platform/render/GroceryMeshes.h"
#include "platform/render/MeshBuilder.h"

namespace pw {

using glm::vec3;

size_t MeshShapeHash::operator()(const MeshShape& s) const {
    size_t h = std::hash<int>()(int(s.kind));
    // Depends on order, so swapping width and height normally changes the hash.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f :
         {s.size.x, s.size.y, s.size.z, s.roundness, s.roof, s.accent.r, s.accent.g, s.accent.b, s.accent.a})
        mix(std::hash<float>()(f));
    mix(std::hash<int>()(s.segments));
    return h;
}

MeshData MeshData::Build(const MeshShape& shape) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // A zero size becomes a half extent of 0.00005, because the builder divides by it for normals
    // and texture coordinates.
    const vec3 half = glm::max(shape.size, vec3(1e-4f)) * 0.5f;
    const int segments = std::clamp(shape.segments, 3, 128);
    switch (shape.kind) {
        case MeshShape::Kind::Box:
            b.Cuboid(-half, half);
            break;
        case MeshShape::Kind::RoundedBox:
            // 32 segments give 4 steps per bend; fewer than 8 would give 0, hence the minimum of
            // 1.
            b.RoundedBox(half, shape.roundness, std::max(1, segments / 8));
            break;
        case MeshShape::Kind::Cylinder:
            b.Cylinder(half, segments);
            break;
        case MeshShape::Kind::Sphere:
            b.Sphere(half, segments);
            break;
        case MeshShape::Kind::Plane:
            b.FlatQuad({-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z},
                       {0, 1, 0});
            break;
        case MeshShape::Kind::Quad:
            b.FlatQuad({-half.x, -half.y, 0}, {half.x, -half.y, 0}, {half.x, half.y, 0}, {-half.x, half.y, 0},
                       {0, 0, -1});
            break;
        default:
            // Gets the shape as passed in, without the limits applied above.
            BuildGrocery(b, shape);
            break;
    }
    return mesh;
}

}  // namespace pw
