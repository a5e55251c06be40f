/*
 * Builds shapes as indexed triangles appended to a mesh. Each shape method works out positions,
 * outward normals and texture coordinates in its own local space and passes them to Vertex, which
 * applies the current transform and paint and returns the new index. The indices then go through
 * Tri, directly or by way of Quad, where slivers are dropped and the winding is settled from the
 * normals. Shape code can therefore list corners in either direction, but its normals must point
 * outward. Transform and paint are read as each vertex is added, so changing them affects later
 * vertices only.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace pw {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Takes the normal from the first three corners, so a fourth corner should lie in their plane.
// `outward` only picks the side, except when the corners are collinear or coincide: then it
// becomes the normal itself and must not be zero.
vec3 FaceNormal(vec3 p0, vec3 p1, vec3 p2, vec3 outward) {
    vec3 n = glm::cross(p1 - p0, p2 - p0);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::normalize(outward);
    return glm::dot(n, outward) < 0 ? -n : n;
}

}  // namespace

uint32_t MeshBuilder::Vertex(vec3 p, vec3 n, vec2 uv) {
    const vec3 pos = vec3(transform * vec4(p, 1));
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // which the plain matrix would not. It needs an invertible transform, so a part can't be
    // flattened by a zero scale.
    const vec3 normal = glm::normalize(glm::inverseTranspose(glm::mat3(transform)) * n);
    m_mesh.vertices.push_back({pos, normal, uv, paint});
    return uint32_t(m_mesh.vertices.size() - 1);
}

void MeshBuilder::Tri(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = m_mesh.vertices;
    const vec3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // `cr` is twice the triangle's area in length, compared squared after the transform: legs of
    // 0.0003 give 9e-8, squared 8.1e-15, and are dropped. The vertices stay in the mesh, merely
    // unreferenced.
    if (glm::dot(cr, cr) < 1e-14f) return;
    // Judging by the transformed normals also keeps the winding right under a mirroring transform.
    if (glm::dot(cr, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Splits along the a-c diagonal. If two neighbouring corners coincide, one half has no area
    // and is dropped, which is how quads touching a pole become single triangles.
    Tri(a, b, c);
    Tri(a, c, d);
}

void MeshBuilder::FlatQuad(vec3 p0, vec3 p1, vec3 p2, vec3 p3, vec3 outward) {
    const vec3 n = FaceNormal(p0, p1, p2, outward);
    // C++ leaves the order of these four calls open, so the vertices may be stored in any order;
    // each index still belongs to its own corner.
    Quad(Vertex(p0, n, {0, 0}), Vertex(p1, n, {1, 0}), Vertex(p2, n, {1, 1}), Vertex(p3, n, {0, 1}));
}

void MeshBuilder::FlatTri(vec3 p0, vec3 p1, vec3 p2, vec3 outward) {
    const vec3 n = FaceNormal(p0, p1, p2, outward);
    Tri(Vertex(p0, n, {0, 0}), Vertex(p1, n, {1, 0}), Vertex(p2, n, {0.5f, 1}));
}

void MeshBuilder::Cuboid(vec3 lo, vec3 hi, bool skipTop, bool skipBottom) {
    // Corners 0 to 3 go around the low z face and 4 to 7 repeat them at high z. Every face adds
    // its own four vertices, which keeps the edges hard.
    const vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                       {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    FlatQuad(c[0], c[1], c[2], c[3], {0, 0, -1});
    FlatQuad(c[5], c[4], c[7], c[6], {0, 0, 1});
    FlatQuad(c[4], c[0], c[3], c[7], {-1, 0, 0});
    FlatQuad(c[1], c[5], c[6], c[2], {1, 0, 0});
    if (!skipTop) FlatQuad(c[3], c[2], c[6], c[7], {0, 1, 0});
    if (!skipBottom) FlatQuad(c[4], c[5], c[1], c[0], {0, -1, 0});
}

// Each face is a grid whose outer rows bend around the edges. Grid lines in the bend are spaced by
// tan(angle) so that the normals step evenly through the quarter circle.
void MeshBuilder::RoundedBox(vec3 half, float radius, int steps) {
    // A radius beyond the smallest half extent would turn `inner` negative. At radius 0 the bend
    // lines coincide and their empty strips are dropped in Tri, leaving six flat faces. `steps`
    // must be at least 1, as it is a divisor.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const vec3 inner = half - vec3(r);
    auto lines = [&](int axis) {
        std::vector<float> out;
        for (int i = 0; i <= steps; ++i) {
            // Runs from 45 degrees at the rim to 0 where the flat part starts. With half 0.5,
            // radius 0.1 and 2 steps the lines are -0.5, -0.441, -0.4, then mirrored 0.4, 0.441,
            // 0.5.
            const float a = glm::quarter_pi<float>() * float(steps - i) / float(steps);
            out.push_back(-inner[axis] - r * std::tan(a));
        }
        for (int i = steps; i >= 0; --i) out.push_back(-out[size_t(i)]);
        return out;
    };
    const std::vector<float> grid[3] = {lines(0), lines(1), lines(2)};
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            const auto& gu = grid[u];
            const auto& gv = grid[v];
            std::vector<uint32_t> ids;
            for (float cv : gv) {
                for (float cu : gu) {
                    vec3 p;
                    p[axis] = sign * half[axis];
                    p[u] = cu;
                    p[v] = cv;
                    // The nearest point of the inner box. Pushing out from it by `r` leaves the
                    // flat middle where it was and rounds edges and corners. Adjoining faces reach
                    // the same positions and normals at 45 degrees, so no seam shows although they
                    // share no vertices.
                    const vec3 core = glm::clamp(p, -inner, inner);
                    vec3 n(0);
                    n[axis] = sign;
                    if (r > 0) n = glm::normalize(p - core);
                    const vec2 uv{(cu + half[u]) / (2 * half[u]), (cv + half[v]) / (2 * half[v])};
                    ids.push_back(Vertex(r > 0 ? core + n * r : p, n, uv));
                }
            }
            const size_t w = gu.size();
            for (size_t j = 0; j + 1 < gv.size(); ++j)
                for (size_t i = 0; i + 1 < w; ++i)
                    Quad(ids[j * w + i], ids[j * w + i + 1], ids[(j + 1) * w + i + 1], ids[(j + 1) * w + i]);
        }
    }
}

void MeshBuilder::Cylinder(vec3 half, int n) {
    const float tau = glm::two_pi<float>();
    std::vector<uint32_t> bottom, top;
    // The last column repeats the first in position but has u = 1, so the texture doesn't run
    // backwards across the closing quad.
    for (int i = 0; i <= n; ++i) {
        const float a = tau * float(i) / float(n);
        const float c = std::cos(a), s = std::sin(a);
        // The gradient of the ellipse, not the direction from the axis; the two agree only when
        // half.x equals half.z. Neither may be zero.
        const vec3 normal = glm::normalize(vec3(c / half.x, 0, s / half.z));
        const float u = float(i) / float(n);
        bottom.push_back(Vertex({c * half.x, -half.y, s * half.z}, normal, {u, 0}));
        top.push_back(Vertex({c * half.x, half.y, s * half.z}, normal, {u, 1}));
    }
    for (int i = 0; i < n; ++i) Quad(bottom[i], bottom[i + 1], top[i + 1], top[i]);
    for (float sign : {-1.0f, 1.0f}) {
        const vec3 normal{0, sign, 0};
        const uint32_t centre = Vertex({0, sign * half.y, 0}, normal, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int i = 0; i <= n; ++i) {
            const float a = tau * float(i) / float(n);
            const float c = std::cos(a), s = std::sin(a);
            rim.push_back(
                Vertex({c * half.x, sign * half.y, s * half.z}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
        }
        for (int i = 0; i < n; ++i) Tri(centre, rim[i], rim[i + 1]);
    }
}

void MeshBuilder::Sphere(vec3 half, int n) {
    // Half as many rings as steps around keeps cells roughly square: 16 steps give 8 rings. Two is
    // the least that leaves a row between the poles.
    const int rings = std::max(2, n / 2);
    std::vector<uint32_t> ids;
    for (int j = 0; j <= rings; ++j) {
        const float theta = glm::pi<float>() * float(j) / float(rings);
        for (int i = 0; i <= n; ++i) {
            const float phi = glm::two_pi<float>() * float(i) / float(n);
            const vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            ids.push_back(Vertex(unit * half, glm::normalize(unit / half),
                                 {float(i) / float(n), 1.0f - float(j) / float(rings)}));
        }
    }
    const int w = n + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < n; ++i)
            Quad(ids[j * w + i], ids[j * w + i + 1], ids[(j + 1) * w + i + 1], ids[(j + 1) * w + i]);
}

void MeshBuilder::Lathe(const std::vector<Ring>& rings, int n, int stripes, vec4 stripePaint) {
    if (rings.size() < 2) return;
    // Outward normal of each band in the (r, y) plane.
    std::vector<vec2> band;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const vec2 d{rings[i + 1].r - rings[i].r, rings[i + 1].y - rings[i].y};
        const float len = glm::length(d);
        // Turns the profile direction a quarter clockwise: going up from (1, 0) to (1, 2) gives
        // (1, 0), outward, and going out from the axis along the bottom gives (0, -1), down.
        // Listing rings top to bottom would point the normals inward.
        band.push_back(len > 1e-9f ? vec2(d.y, -d.x) / len : vec2(1, 0));
    }
    const float smooth = std::cos(glm::radians(40.0f));
    auto ringNormal = [&](size_t b, size_t other) {
        // For the first band `b - 1` wraps to a huge value, so this one bound check covers both
        // ends of the profile. Both bands at a gentle bend compute the same average, hence no
        // visible edge.
        if (other >= band.size() || glm::dot(band[b], band[other]) < smooth) return band[b];
        return glm::normalize(band[b] + band[other]);
    };
    const float tau = glm::two_pi<float>();
    const vec4 own = paint;
    for (size_t b = 0; b < band.size(); ++b) {
        const Ring& lo = rings[b];
        const Ring& hi = rings[b + 1];
        const vec2 nLo = ringNormal(b, b - 1), nHi = ringNormal(b, b + 1);
        for (int i = 0; i < n; ++i) {
            // With n = 16 and 4 stripes this is i / 2, so steps 2 and 3 are striped, 6 and 7 too,
            // and so on. Sectors are equally wide only when n is a multiple of 2 * stripes.
            const bool stripe = stripes > 0 && (i * 2 * stripes / n) % 2 == 1;
            // Paint is stored per vertex, so every quad gets its own four vertices to keep colour
            // borders sharp. The last ring's paint is never used.
            paint = stripe ? stripePaint : lo.paint;
            uint32_t ids[4];
            for (int k = 0; k < 4; ++k) {
                const int step = i + (k == 1 || k == 2 ? 1 : 0);
                const bool top = k >= 2;
                const float a = tau * float(step) / float(n);
                const vec2 dir{std::cos(a), std::sin(a)};
                const Ring& ring = top ? hi : lo;
                const vec2 nr = top ? nHi : nLo;
                ids[k] = Vertex({dir.x * ring.r, ring.y, dir.y * ring.r}, {dir.x * nr.x, nr.y, dir.y * nr.x},
                                {float(step) / float(n), top ? 1.0f : 0.0f});
            }
            Quad(ids[0], ids[1], ids[2], ids[3]);
        }
    }
    paint = own;
}

void MeshBuilder::Extrude(const std::vector<vec2>& outline, float halfDepth,
                          const std::vector<vec4>& edgePaint, const vec4& capPaint) {
    const vec4 own = paint;
    const size_t n = outline.size();
    std::vector<vec2> edge;
    edge.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const vec2& a = outline[i];
        const vec2& b = outline[(i + 1) % n];
        // Points outward only for a counter-clockwise outline: the bottom edge (0, 0) to (1, 0)
        // gives (0, -1). Repeated neighbouring points would have no direction to normalize, so a
        // closing copy of the first point must be left out.
        edge.push_back(glm::normalize(vec2(b.y - a.y, a.x - b.x)));
    }
    const float smooth = std::cos(glm::radians(40.0f));
    auto cornerNormal = [&](size_t e, size_t other) {
        return glm::dot(edge[e], edge[other]) < smooth ? edge[e] : glm::normalize(edge[e] + edge[other]);
    };
    for (size_t i = 0; i < n; ++i) {
        const vec2& a = outline[i];
        const vec2& b = outline[(i + 1) % n];
        const vec2 na = cornerNormal(i, (i + n - 1) % n), nb = cornerNormal(i, (i + 1) % n);
        // A list of any other length than the outline is ignored as a whole, and the sides take
        // the current paint.
        paint = edgePaint.size() == n ? edgePaint[i] : own;
        Quad(Vertex({a, -halfDepth}, {na, 0}, {0, 0}), Vertex({b, -halfDepth}, {nb, 0}, {1, 0}),
             Vertex({b, halfDepth}, {nb, 0}, {1, 1}), Vertex({a, halfDepth}, {na, 0}, {0, 1}));
    }
    paint = capPaint;
    for (float side : {-1.0f, 1.0f}) {
        const vec3 normal{0, 0, side};
        std::vector<uint32_t> ids;
        ids.reserve(n);
        for (const vec2& p : outline) ids.push_back(Vertex({p, side * halfDepth}, normal, {p.x, p.y}));
        // A fan from the first point, which covers the outline correctly only if it is convex.
        for (size_t i = 1; i + 1 < n; ++i) Tri(ids[0], ids[i], ids[i + 1]);
    }
    paint = own;
}

void MeshBuilder::FaceAxes(vec3 normal, vec3& right, vec3& up) {
    // Near vertical, +y is almost parallel to the normal and the cross product would vanish, so +z
    // takes over. The normal must have unit length for the 0.9 limit and for `up` to be a unit
    // vector.
    const vec3 helper = std::abs(normal.y) < 0.9f ? vec3(0, 1, 0) : vec3(0, 0, 1);
    right = glm::normalize(glm::cross(helper, normal));
    up = glm::cross(normal, right);
}

void MeshBuilder::Disc(vec3 centre, vec3 normal, float radius, int n, float a0, float a1) {
    const vec3 nz = glm::normalize(normal);
    vec3 u, v;
    FaceAxes(nz, u, v);
    const uint32_t mid = Vertex(centre, nz, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int i = 0; i <= n; ++i) {
        // On a face looking along +z, 0 to pi draws the upper half, from right over the top to
        // left.
        const float a = a0 + (a1 - a0) * float(i) / float(n);
        rim.push_back(Vertex(centre + radius * (std::cos(a) * u + std::sin(a) * v), nz,
                             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
    }
    for (int i = 0; i < n; ++i) Tri(mid, rim[i], rim[i + 1]);
}

void MeshBuilder::Panel(vec3 centre, vec3 normal, vec2 half) {
    const vec3 nz = glm::normalize(normal);
    vec3 u, v;
    FaceAxes(nz, u, v);
    u *= half.x;
    v *= half.y;
    FlatQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, nz);
}

}  // namespace pw
