#pragma once
// The renderer's state, shared by its parts (Renderer.cpp records a frame, ScenePasses.cpp draws
// it): the GL objects, this frame's lists and what the last frame left in the target and the
// window. Internal to the renderer. Needs a current GL context.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/FrameDiff.h"
#include "platform/render/FrameLists.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshCache.h"
#include "platform/render/PixelRect.h"
#include "platform/render/PixelRegion.h"
#include "platform/render/RenderPrograms.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/Texture.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiBatcher.h"

namespace pw {

struct Renderer::Impl {
    RenderPrograms programs;
    MeshCache meshes;
    SceneTarget target;
    UiBatcher uiBatcher;
    float sceneScale = 1;
    SceneAntiAliasing aa = SceneAntiAliasing::EdgeFilter;
    bool targetFailed = false;  // the driver refused a target: draw straight into the window
    unsigned unlitVao = 0, unlitVbo = 0, emptyVao = 0;
    std::unique_ptr<Texture> white;  // plain quads when the atlas has no room for its white block
    std::unique_ptr<Font> font;
    // The UI's images in one texture: the font's atlas (the renderer's own without a font), where the
    // renderer keeps its images beside the glyphs and puts them back after the font clears it.
    struct AtlasPlace {
        glm::vec2 uv0{0}, uv1{0};
        uint64_t clears = ~uint64_t(0);  // the atlas's clears when placed: matches none before
        bool placed = false;
    };
    struct UiImage {
        glm::ivec2 size;
        std::vector<uint8_t> coverage;
        AtlasPlace place;
    };
    std::unique_ptr<UiAtlas> ownAtlas;
    std::unique_ptr<Texture> atlasTexture;
    uint64_t uploadedAtlasVersion = 0, uploadedAtlasClears = 0;
    AtlasPlace whiteBlock;
    std::vector<UiImage> images;
    std::unordered_map<int, AtlasPlace> cornerDiscs;  // by radius in pixels
    std::vector<uint8_t> discScratch;
    bool fontWarned = false, atlasWarned = false;

    // Frame state.
    glm::ivec2 drawable{1, 1};
    SceneView view;
    glm::mat4 cameraWorld{1};
    bool inFrame = false, pending3D = false, inUI = false;
    UiCanvas canvas;
    float pixelsPerUnit = 1;  // drawable pixels per canvas unit
    Stats stats;
    SceneLists scene;
    UiList uiList;
    Font::Layout layout;  // reused between DrawText calls

    // The last 3-D pass drawn and the last window shown, to tell what of this frame differs: the
    // target still holds that picture (and below full scale its filtered copy).
    FrameDiff diff;
    bool reuseScene = true;
    // The end of the frame before: a frame waits for it before it ends, so the GL runs at most one
    // frame behind. Nothing else may hold the CPU back: a frame that reuses its 3-D picture reads
    // nothing the GL is still drawing, and frames would queue up (each with its own vertex data)
    // without bound in memory and in latency.
    GLsync lastFrameDone = nullptr;

    // The window's back buffer keeps the last frame after a swap (the system copies it rather than
    // flipping buffers): a frame then draws only the part of the window that changed.
    bool windowKeepsFrame = false;
    PixelRect sceneDirty;     // this frame's part of the 3-D target drawn again
    PixelRegion windowDirty;  // this frame's part of the window drawn again
    bool composed = false;    // the window's part of this frame's 3-D view is drawn (the UI goes over it)
    bool uiSplit = false;     // the UI went to the GL in pieces (the atlas cleared between them)

    ~Impl();

    UiAtlas& Atlas() { return font ? font->Atlas() : *ownAtlas; }
    /// Puts `size` bytes of coverage into the atlas unless `place` holds them still (a clear drops
    /// everything); false when there is no room.
    bool Place(AtlasPlace& place, glm::ivec2 size, const uint8_t* coverage);
    /// The top-left quarter of a disc of `radius` pixels, as the UI's rounded corners cover it.
    const AtlasPlace& CornerDisc(int radius);
    /// How a quad samples: the atlas's white block, an image of it, or a texture of its own.
    UiSampling SamplingFor(const UiQuad& q, float radius);

    /// The part of the 3-D target this frame must draw again: nothing when it is the last frame's
    /// picture, the whole target when what it held is gone or the view itself changed.
    PixelRect SceneChanges() const;
    /// The part of the window this frame must draw again: where the 3-D view changed and where the UI
    /// did, or all of it when the window does not hold the last frame.
    PixelRegion WindowChanges() const;

    // The 3-D pass's steps (Renderer.h), in order; each leaves the GL state the next one expects.
    /// Below kSharpBelowScale the 3-D view goes onto the window without the edge filter, each window
    /// pixel from the target pixel it lies in.
    bool SharpStretch() const;

    /// Builds the target, sorts the draws and finds the part to draw again; false when there is none.
    bool PrepareScene();
    void ClearPass();
    void OpaquePass();
    void LinesPass();
    void TranslucentPass();
    void ParticlesPass();
    void ResolvePass();

    /// Draws this frame's 3-D view into the part of the window that changed, once a frame.
    void ComposeWindow();
    /// One full-screen triangle of `program` reading `texture` into `fbo`'s `viewport`, in `part`.
    void FullScreenPass(ShaderProgram& program, unsigned texture, unsigned fbo, glm::ivec2 viewport,
                        const PixelRect& part);

private:
    void SetFog(ShaderProgram& p) const;
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    void DrawUnlit(const std::vector<UnlitVertex>& verts);
};

}  // namespace pw
