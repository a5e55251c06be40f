#include "platform/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pw {

size_t MeshShapeHash::operator()(const MeshShape& s) const {
    size_t h = std::hash<int>()(int(s.kind));
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f : {s.size.x, s.size.y, s.size.z, s.roundness, s.roof}) mix(std::hash<float>()(f));
    mix(std::hash<int>()(s.segments));
    return h;
}

namespace {

using glm::vec2;
using glm::vec3;

class Builder {
public:
    explicit Builder(MeshData& m) : m_mesh(m) {}

    uint32_t Vertex(vec3 p, vec3 n, vec2 uv) {
        m_mesh.vertices.push_back({p, n, uv});
        return uint32_t(m_mesh.vertices.size() - 1);
    }

    /// Adds a triangle facing the way its vertex normals point; zero-area ones are dropped.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = m_mesh.vertices;
        const vec3 cr = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(cr, cr) < 1e-14f) return;
        if (glm::dot(cr, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
        m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
    }

    /// Quad from four vertices in order around its edge.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }

    /// Flat-shaded quad p0..p3 (in order around the edge) whose normal points along `outward`.
    void FlatQuad(vec3 p0, vec3 p1, vec3 p2, vec3 p3, vec3 outward) {
        const vec3 n = FaceNormal(p0, p1, p2, outward);
        Quad(Vertex(p0, n, {0, 0}), Vertex(p1, n, {1, 0}), Vertex(p2, n, {1, 1}), Vertex(p3, n, {0, 1}));
    }

    void FlatTri(vec3 p0, vec3 p1, vec3 p2, vec3 outward) {
        const vec3 n = FaceNormal(p0, p1, p2, outward);
        Tri(Vertex(p0, n, {0, 0}), Vertex(p1, n, {1, 0}), Vertex(p2, n, {0.5f, 1}));
    }

    /// Axis-aligned cuboid between `lo` and `hi`; faces listed in `skip` (+y = top, -y = bottom) are left
    /// out.
    void Cuboid(vec3 lo, vec3 hi, bool skipTop = false, bool skipBottom = false) {
        const vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                           {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        FlatQuad(c[0], c[1], c[2], c[3], {0, 0, -1});
        FlatQuad(c[5], c[4], c[7], c[6], {0, 0, 1});
        FlatQuad(c[4], c[0], c[3], c[7], {-1, 0, 0});
        FlatQuad(c[1], c[5], c[6], c[2], {1, 0, 0});
        if (!skipTop) FlatQuad(c[3], c[2], c[6], c[7], {0, 1, 0});
        if (!skipBottom) FlatQuad(c[4], c[5], c[1], c[0], {0, -1, 0});
    }

private:
    static vec3 FaceNormal(vec3 p0, vec3 p1, vec3 p2, vec3 outward) {
        vec3 n = glm::cross(p1 - p0, p2 - p0);
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::normalize(outward);
        return glm::dot(n, outward) < 0 ? -n : n;
    }

    MeshData& m_mesh;
};

/// Rounded cuboid: each face is a grid whose outer rows bend around the edges. Grid lines in the
/// bend are spaced by tan(angle) so that the normals step evenly through the quarter circle.
void RoundedBox(Builder& b, vec3 half, float radius, int stepsPerFace) {
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const vec3 inner = half - vec3(r);
    auto lines = [&](int axis) {
        std::vector<float> out;
        for (int i = 0; i <= stepsPerFace; ++i) {
            const float a = glm::quarter_pi<float>() * float(stepsPerFace - i) / float(stepsPerFace);
            out.push_back(-inner[axis] - r * std::tan(a));
        }
        for (int i = stepsPerFace; i >= 0; --i) out.push_back(-out[size_t(i)]);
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
                    const vec3 core = glm::clamp(p, -inner, inner);
                    vec3 n(0);
                    n[axis] = sign;
                    if (r > 0) n = glm::normalize(p - core);
                    const vec2 uv{(cu + half[u]) / (2 * half[u]), (cv + half[v]) / (2 * half[v])};
                    ids.push_back(b.Vertex(r > 0 ? core + n * r : p, n, uv));
                }
            }
            const size_t w = gu.size();
            for (size_t j = 0; j + 1 < gv.size(); ++j)
                for (size_t i = 0; i + 1 < w; ++i)
                    b.Quad(ids[j * w + i], ids[j * w + i + 1], ids[(j + 1) * w + i + 1],
                           ids[(j + 1) * w + i]);
        }
    }
}

void Cylinder(Builder& b, vec3 half, int n) {
    const float tau = glm::two_pi<float>();
    std::vector<uint32_t> bottom, top;
    for (int i = 0; i <= n; ++i) {
        const float a = tau * float(i) / float(n);
        const float c = std::cos(a), s = std::sin(a);
        const vec3 normal = glm::normalize(vec3(c / half.x, 0, s / half.z));
        const float u = float(i) / float(n);
        bottom.push_back(b.Vertex({c * half.x, -half.y, s * half.z}, normal, {u, 0}));
        top.push_back(b.Vertex({c * half.x, half.y, s * half.z}, normal, {u, 1}));
    }
    for (int i = 0; i < n; ++i) b.Quad(bottom[i], bottom[i + 1], top[i + 1], top[i]);
    for (float sign : {-1.0f, 1.0f}) {
        const vec3 normal{0, sign, 0};
        const uint32_t centre = b.Vertex({0, sign * half.y, 0}, normal, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int i = 0; i <= n; ++i) {
            const float a = tau * float(i) / float(n);
            const float c = std::cos(a), s = std::sin(a);
            rim.push_back(b.Vertex({c * half.x, sign * half.y, s * half.z}, normal,
                                   {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
        }
        for (int i = 0; i < n; ++i) b.Tri(centre, rim[i], rim[i + 1]);
    }
}

void Sphere(Builder& b, vec3 half, int n) {
    const int rings = std::max(2, n / 2);
    std::vector<uint32_t> ids;
    for (int j = 0; j <= rings; ++j) {
        const float theta = glm::pi<float>() * float(j) / float(rings);
        for (int i = 0; i <= n; ++i) {
            const float phi = glm::two_pi<float>() * float(i) / float(n);
            const vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            const vec3 p = unit * half;
            const vec3 normal = glm::normalize(unit / half);
            ids.push_back(b.Vertex(p, normal, {float(i) / float(n), 1.0f - float(j) / float(rings)}));
        }
    }
    const int w = n + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < n; ++i)
            b.Quad(ids[j * w + i], ids[j * w + i + 1], ids[(j + 1) * w + i + 1], ids[(j + 1) * w + i]);
}

/// Milk carton: square body, gable roof with its ridge along x, a thin sealed fin on the ridge.
void Carton(Builder& b, vec3 half, float roof) {
    const float roofHeight = std::clamp(roof, 0.0f, 0.9f) * 2 * half.y;
    const float finHeight = roofHeight * 0.22f;
    const float eaves = half.y - roofHeight;
    const float ridge = half.y - finHeight;
    b.Cuboid({-half.x, -half.y, -half.z}, {half.x, eaves, half.z}, /*skipTop=*/true);
    for (float side : {-1.0f, 1.0f}) {
        const vec3 slope{0, half.z, side * (ridge - eaves)};  // roughly outward: up and towards `side`
        b.FlatQuad({-half.x, eaves, side * half.z}, {half.x, eaves, side * half.z}, {half.x, ridge, 0},
                   {-half.x, ridge, 0}, slope);
        b.FlatTri({side * half.x, eaves, -half.z}, {side * half.x, eaves, half.z}, {side * half.x, ridge, 0},
                  {side, 0, 0});
    }
    const float fin = std::max(0.02f * half.z, 1e-4f);
    b.Cuboid({-half.x, ridge - finHeight * 0.5f, -fin}, {half.x, half.y, fin}, false, /*skipBottom=*/true);
}

}  // namespace

MeshData MeshData::Build(const MeshShape& shape) {
    MeshData mesh;
    Builder b(mesh);
    const vec3 half = glm::max(shape.size, vec3(1e-4f)) * 0.5f;
    const int segments = std::clamp(shape.segments, 3, 128);
    switch (shape.kind) {
        case MeshShape::Kind::Box:
            b.Cuboid(-half, half);
            break;
        case MeshShape::Kind::RoundedBox:
            RoundedBox(b, half, shape.roundness, std::max(1, segments / 8));
            break;
        case MeshShape::Kind::Cylinder:
            Cylinder(b, half, segments);
            break;
        case MeshShape::Kind::Sphere:
            Sphere(b, half, segments);
            break;
        case MeshShape::Kind::Carton:
            Carton(b, half, shape.roof);
            break;
        case MeshShape::Kind::Plane:
            b.FlatQuad({-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z},
                       {0, 1, 0});
            break;
        case MeshShape::Kind::Quad:
            b.FlatQuad({-half.x, -half.y, 0}, {half.x, -half.y, 0}, {half.x, half.y, 0}, {-half.x, half.y, 0},
                       {0, 0, -1});
            break;
    }
    return mesh;
}

}  // namespace pw
