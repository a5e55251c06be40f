#pragma once
// What a frame records for the GL, as plain data (no GL): the 3-D pass's draws, lines and particles,
// and the UI's quads cut into batches. The frame difference compares these lists with the last
// frame's; the passes upload and draw them.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/MeshCache.h"
#include "platform/render/PixelRect.h"

namespace pw {

struct UiQuad;

// Quads (line strips, particles, UI rectangles) reach the GL as two triangles, six vertices.
constexpr size_t kQuadVertices = 6;

struct UnlitVertex {
    glm::vec3 pos;
    glm::vec4 color;
    glm::vec2 uv;
    bool operator==(const UnlitVertex&) const = default;
};

struct MeshDraw {
    const MeshCache::GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    float depth;  // view-space distance along the view axis, for sorting
    // The depth follows from the model and the view, which are compared on their own.
    bool operator==(const MeshDraw& o) const {
        return mesh == o.mesh && model == o.model && color == o.color;
    }
};

/// A frame's 3-D pass: meshes by pass, and the unlit quads of lines and particles.
struct SceneLists {
    std::vector<MeshDraw> opaque, translucent;
    std::vector<UnlitVertex> lineVerts, particleVerts;

    void Clear() {
        opaque.clear();
        translucent.clear();
        lineVerts.clear();
        particleVerts.clear();
    }
    /// Swapped, so no storage is copied or freed.
    void Swap(SceneLists& o) {
        std::swap(opaque, o.opaque);
        std::swap(translucent, o.translucent);
        std::swap(lineVerts, o.lineVerts);
        std::swap(particleVerts, o.particleVerts);
    }
    /// The two triangles of the quad with corners `c` (in order round it); `round` gives them the
    /// soft disc's coordinates.
    static void PushQuad(std::vector<UnlitVertex>& out, const glm::vec3 c[4], const glm::vec4& color,
                         bool round) {
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[i], color, round ? uv[i] : glm::vec2(-1)});
    }
};

struct UiVertex {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec2 rectSize;
    glm::vec4 params;
    bool operator==(const UiVertex&) const = default;
};

struct UiBatch {
    unsigned texture;
    bool effects;  // drawn by the effects' program (rounded corners, fills), else the plain one
    int first, count;
};

/// A frame's UI as it goes to the GL: the quads' vertices in painter's order, cut into batches of
/// one texture and program, and each quad's texture and program to compare it by.
struct UiList {
    std::vector<UiVertex> verts;
    std::vector<UiBatch> batches;
    std::vector<uint64_t> quadKeys;  // texture << 1 | effects, one a quad

    void Clear() {
        verts.clear();
        batches.clear();
        quadKeys.clear();
    }
    void Swap(UiList& o) {
        std::swap(verts, o.verts);
        std::swap(batches, o.batches);
        std::swap(quadKeys, o.quadKeys);
    }
    size_t Quads() const { return quadKeys.size(); }
    bool SameQuad(size_t i, const UiList& o, size_t j) const {
        return quadKeys[i] == o.quadKeys[j] && std::equal(verts.begin() + ptrdiff_t(i * kQuadVertices),
                                                          verts.begin() + ptrdiff_t((i + 1) * kQuadVertices),
                                                          o.verts.begin() + ptrdiff_t(j * kQuadVertices));
    }

    /// The window pixels (GL's convention, a pixel to spare) quad `quad` touches on a canvas of
    /// `canvas` units over a window of `drawable` pixels.
    PixelRect QuadPixels(size_t quad, glm::ivec2 drawable, glm::vec2 canvas) const;

    /// `q` (visible, of positive size) with `texture`: one quad, or a rounded one in pieces, the
    /// corners drawn by the effects' program and the cross between them by the plain one.
    void AddQuad(const UiQuad& q, unsigned texture);
    /// The glyphs of `layout` from `origin` (canvas units; glyph pixels are `ppu` to a unit) through
    /// `transform`, in `color`, sampling the font atlas `atlas`.
    void AddGlyphs(const Font::Layout& layout, glm::vec2 origin, float ppu, const glm::mat3& transform,
                   const glm::vec4& color, unsigned atlas);

private:
    void Emit(unsigned texture, bool effects, const glm::vec2 corners[4], const glm::vec2 uv[4],
              const glm::vec2 local[4], const glm::vec4& color, glm::vec2 rectSize, const glm::vec4& params);
};

}  // namespace pw
