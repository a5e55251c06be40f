/*
 * Builds meshes from MeshShape descriptions and checks their geometry by calculation, without a GL
 * context. Solids are tested through bounds, normals and enclosed volume, flat shapes through the
 * side their triangles face, and the grocery shapes through how well they fill their size and
 * whether the accent colour appears. Index ranges are asserted before indices are used on the
 * solids, since the volume reads vertices through them. The last test covers MeshShape as a hash
 * key.
 */
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <unordered_set>

namespace pw {
namespace {

using Kind = MeshShape::Kind;

// Signed volume by the divergence theorem: positive only when every triangle is wound outward.
float SignedVolume(const MeshData& m) {
    // Each triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6. On a
    // closed mesh the parts outside the solid cancel, leaving the enclosed volume. One triangle
    // wound the wrong way subtracts its share instead of adding it.
    double v = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return float(v);
}

struct SolidCase {
    MeshShape shape;
    float expectedVolume;
    float tolerance;  // relative
};

TEST(MeshDataTest, SolidsAreClosedOutwardAndFillTheirSize) {
    const float pi = glm::pi<float>();
    // For the rounded box the inner box is 1.6 x 0.6 x 2.6 with r = 0.2: 2.496 + 2.672 + 0.603 +
    // 0.034 = 5.805. The round solids get wider tolerances because flat facets enclose less than
    // the true curve; a 48-sided polygon inscribed in a circle has about 0.3 % less area.
    const SolidCase cases[] = {
        {{.kind = Kind::Box, .size = {2, 1, 3}}, 6.0f, 1e-4f},
        // The inner box grown by a sphere of the radius: abc + 2r(ab + bc + ca) + pi r^2 (a + b + c) + 4/3 pi
        // r^3.
        {{.kind = Kind::RoundedBox, .size = {2, 1, 3}, .roundness = 0.2f}, 5.8047f, 0.02f},
        {{.kind = Kind::Cylinder, .size = {1, 2, 1}, .segments = 48}, pi * 0.25f * 2, 0.01f},
        {{.kind = Kind::Sphere, .size = {1, 1, 1}, .segments = 48}, pi / 6, 0.02f},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(int(c.shape.kind));
        const MeshData m = MeshData::Build(c.shape);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Starting with the limits reversed lets the first vertex set both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Every shape is star-shaped about its centre: normals point away from it.
            EXPECT_GT(glm::dot(v.normal, v.position), -1e-5f);
        }
        // Has to hold before SignedVolume, which indexes the vertices unchecked.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis] - lo[axis], c.shape.size[axis], 1e-3f);
            // The two limits cancel only if the shape is centred on the origin along this axis.
            EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-3f);  // centred
        }
        EXPECT_NEAR(SignedVolume(m), c.expectedVolume, c.expectedVolume * c.tolerance);
    }
}

TEST(MeshDataTest, FlatShapesFaceTheirDocumentedSide) {
    // The thickness of a flat shape plays no part: a plane ignores size.y and a quad size.z, and
    // both come out as two triangles.
    const std::pair<MeshShape, glm::vec3> cases[] = {
        {{.kind = Kind::Plane, .size = {4, 1, 2}}, {0, 1, 0}},
        {{.kind = Kind::Quad, .size = {4, 2, 1}}, {0, 0, -1}},
    };
    for (const auto& [shape, facing] : cases) {
        const MeshData m = MeshData::Build(shape);
        ASSERT_EQ(m.indices.size(), 6u);
        for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.normal, facing);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                            c = m.vertices[m.indices[i + 2]].position;
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. A positive dot product therefore means the winding agrees with
            // the stored normal, which back-face culling depends on.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), facing), 0.0f);
        }
    }
}

TEST(MeshDataTest, GroceriesStayInTheirSizeAndShowTheirAccent) {
    const glm::vec4 accent{0.1f, 0.2f, 0.9f, 1};
    struct Case {
        Kind kind;
        glm::vec3 size;
        bool usesAccent;
    };
    // The flag is checked in both directions, so a shape marked false fails if it starts using the
    // accent just as a shape marked true fails if it drops it.
    const Case cases[] = {
        {Kind::Apple, {0.29f, 0.29f, 0.29f}, false},      {Kind::Orange, {0.3f, 0.3f, 0.3f}, false},
        {Kind::Watermelon, {0.63f, 0.68f, 0.63f}, false}, {Kind::Can, {0.24f, 0.33f, 0.24f}, true},
        {Kind::Cup, {0.29f, 0.28f, 0.29f}, true},         {Kind::Bottle, {0.21f, 0.66f, 0.21f}, true},
        {Kind::Loaf, {0.3f, 0.3f, 0.62f}, false},         {Kind::Cheese, {0.3f, 0.26f, 0.3f}, false},
        {Kind::Butter, {0.6f, 0.26f, 0.29f}, true},       {Kind::EggCarton, {0.62f, 0.3f, 0.3f}, true},
        {Kind::JuiceBox, {0.62f, 0.32f, 0.3f}, true},     {Kind::Cake, {0.6f, 0.32f, 0.6f}, false},
        {Kind::CerealBox, {0.62f, 0.68f, 0.29f}, true},   {Kind::PizzaBox, {0.63f, 0.24f, 0.63f}, true},
        {Kind::Carton, {0.29f, 0.68f, 0.29f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const MeshData m = MeshData::Build({.kind = c.kind, .size = c.size, .accent = accent});
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        glm::vec3 lo(1e9f), hi(-1e9f);
        bool accentShown = false;
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // An exact comparison, so the accent must reach at least one vertex unshaded and
            // unblended.
            accentShown |= v.color == accent;
        }
        // The physics box is the size: the look may not stick out of it, nor leave much of it empty.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], -c.size[axis] / 2 - 1e-3f) << "axis " << axis;
            EXPECT_LE(hi[axis], c.size[axis] / 2 + 1e-3f) << "axis " << axis;
            // For the can, 0.33 high, the mesh must span at least 0.297 on that axis.
            EXPECT_GE(hi[axis] - lo[axis], 0.9f * c.size[axis]) << "axis " << axis;
        }
        EXPECT_EQ(accentShown, c.usesAccent);
    }
}

TEST(MeshDataTest, DescriptionsHashByValue) {
    const MeshShape a{.kind = Kind::Box, .size = {1, 2, 3}};
    MeshShape b = a;
    // Finding an equal copy needs the hash and the equality to agree. A field left out of equality
    // would make a changed description find the wrong mesh.
    std::unordered_set<MeshShape, MeshShapeHash> set{a};
    EXPECT_EQ(set.count(b), 1u);
    b.size.z = 3.5f;
    EXPECT_EQ(set.count(b), 0u);
    // Restores the size so that the accent is the only difference left to detect.
    b = a;
    b.accent = {1, 0, 0, 1};
    EXPECT_EQ(set.count(b), 0u);
}

}  // namespace
}  // namespace pw
