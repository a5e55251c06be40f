#pragma once
// Appends triangles to a MeshData: flat faces, rounded boxes, solids of revolution, extrusions and
// printed discs. Parts are placed by `transform` and coloured by `paint` (the vertex colour: rgb a
// shade of the material when alpha is 0, a colour of its own when alpha is 1), so one mesh can hold
// a whole composite object and be drawn in one call.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/MeshData.h"

namespace pw {

class MeshBuilder {
public:
    /// A point of a revolved profile: radius and height, and the paint of the band above it.
    struct Ring {
        float r, y;
        glm::vec4 paint;
    };

    explicit MeshBuilder(MeshData& m) : m_mesh(m) {}

    glm::mat4 transform{1.0f};         ///< applied to every part added from now on
    glm::vec4 paint = kMaterialShade;  ///< vertex colour of the parts added from now on

    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    /// Adds a triangle facing the way its vertex normals point; zero-area ones are dropped.
    void Tri(uint32_t a, uint32_t b, uint32_t c);
    /// Quad from four vertices in order around its edge.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    /// Flat-shaded quad p0..p3 (in order around the edge) whose normal points along `outward`.
    void FlatQuad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 outward);
    void FlatTri(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 outward);
    /// Axis-aligned cuboid between `lo` and `hi`, optionally without its top (+y) or bottom face.
    void Cuboid(glm::vec3 lo, glm::vec3 hi, bool skipTop = false, bool skipBottom = false);
    /// Cuboid of half extent `half` with edges rounded by `radius`; `steps` grid steps per bend.
    void RoundedBox(glm::vec3 half, float radius, int steps);
    /// Upright elliptic cylinder with flat caps, `n` steps around.
    void Cylinder(glm::vec3 half, int n);
    /// Ellipsoid of half extent `half`, `n` steps around.
    void Sphere(glm::vec3 half, int n);
    /// Solid of revolution about +y through the rings (bottom to top; start and end at r = 0 to close
    /// it), `n` steps around. Normals are smooth across rings that bend by less than 40 degrees.
    /// With `stripes` > 0, every other one of 2 * stripes sectors takes `stripePaint` instead.
    void Lathe(const std::vector<Ring>& rings, int n, int stripes = 0, glm::vec4 stripePaint = {});
    /// Prism: the convex outline (x, y, counter-clockwise) extruded along z from -halfDepth to
    /// halfDepth, with flat end caps. `edgePaint` (one per outline edge, or empty) paints its sides;
    /// sides meeting at less than 40 degrees are shaded smooth.
    void Extrude(const std::vector<glm::vec2>& outline, float halfDepth,
                 const std::vector<glm::vec4>& edgePaint, const glm::vec4& capPaint);
    /// Flat disc of `radius` at `centre`, facing `normal` (a print or a hole on a face); from angle
    /// `a0` to `a1` (radians) only for a part of it. Angle 90 degrees points up (+y), or along +z on a
    /// face looking up or down.
    void Disc(glm::vec3 centre, glm::vec3 normal, float radius, int n = 16, float a0 = 0,
              float a1 = 6.2831853f);
    /// Flat rectangle on a face: centre, outward normal, half extents along the face's right and up
    /// directions (as for Disc).
    void Panel(glm::vec3 centre, glm::vec3 normal, glm::vec2 half);

private:
    /// Right and up directions on a face looking along `normal`.
    static void FaceAxes(glm::vec3 normal, glm::vec3& right, glm::vec3& up);
    MeshData& m_mesh;
};

}  // namespace pw
