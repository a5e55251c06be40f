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
    bool operator==(const UiVertex&) const = default;
};

/// A run of the UI's vertices drawn in one call: one texture (the atlas, or an image of its own).
struct UiBatch {
    unsigned texture;
    int first, count;
};

/// Where a quad samples the atlas: its image (or the white block) and, for rounded corners, the
/// coverage of a top-left quarter disc whose outer corner is `corner0` and inner corner `corner1`.
struct UiSampling {
    unsigned texture = 0;
    glm::vec4 uvRect{0, 0, 1, 1};  ///< u0, v0 (top-left), u1, v1 (bottom-right)
    bool rounded = false;
    glm::vec2 corner0{0}, corner1{0};
};

/// A frame's UI as it goes to the GL: triangles in painter's order, cut into batches of one texture,
/// and the items they came from (a quad with its pieces, or a glyph) to compare frames by.
struct UiList {
    struct Item {
        unsigned texture;
        int first, count;  // vertices
    };
    std::vector<UiVertex> verts;
    std::vector<UiBatch> batches;
    std::vector<Item> items;

    void Clear() {
        verts.clear();
        batches.clear();
        items.clear();
    }
    void Swap(UiList& o) {
        std::swap(verts, o.verts);
        std::swap(batches, o.batches);
        std::swap(items, o.items);
    }
    size_t Items() const { return items.size(); }
    bool SameItem(size_t i, const UiList& o, size_t j) const {
        const Item &a = items[i], &b = o.items[j];
        return a.texture == b.texture && a.count == b.count &&
               std::equal(verts.begin() + a.first, verts.begin() + a.first + a.count,
                          o.verts.begin() + b.first);
    }
    /// The window pixels (GL's convention, a pixel to spare) item `item` touches on a canvas of
    /// `canvas` units over a window of `drawable` pixels.
    PixelRect ItemPixels(size_t item, glm::ivec2 drawable, glm::vec2 canvas) const;

    /// `q` (visible, of positive size) sampled as `how` says: its fill cut out as triangles, a
    /// rounded one in pieces, the cross between its corners plain and each corner from the quarter
    /// disc. `radius` is the corner radius in canvas units (0: square).
    void AddQuad(const UiQuad& q, const UiSampling& how, float radius);
    /// The glyphs of `layout` from `origin` (canvas units; glyph pixels are `ppu` to a unit) through
    /// `transform`, in `color`, sampling the atlas texture `atlas`.
    void AddGlyphs(const Font::Layout& layout, glm::vec2 origin, float ppu, const glm::mat3& transform,
                   const glm::vec4& color, unsigned atlas);

private:
    void BeginItem(unsigned texture);
    void EndItem();
};

}  // namespace pw
