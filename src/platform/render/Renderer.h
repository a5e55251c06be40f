#pragma once
// The frame renderer: lit procedural meshes, lines, particles, then a 2-D UI pass with quads and
// text. Calls record draws; the GPU work happens when a pass ends, in this order:
//   1. clear the scene target to the scene's colour
//   2. opaque meshes (depth write on)
//   3. lines (e.g. a box's grid), slightly pulled towards the camera so they sit on surfaces
//   4. translucent meshes (alpha < 1, e.g. placement ghosts), back to front, depth write off
//   5. particles (camera-facing quads), depth tested, depth write off
//   6. resolve: one full-screen pass over the scene target smooths its edges (a luma edge filter);
//      at full scale it writes the window's framebuffer, below it a copy of the target's size that
//      one more pass stretches bilinearly onto the window (so the filter's cost shrinks with the
//      scale too). Below kSharpBelowScale neither: with each target pixel more than 4/3 window
//      pixels wide the softening earns little for its cost, and each window pixel takes the target
//      pixel it lies in
//   7. UI in call order (painter's order), no depth, at the drawable's full resolution: one program,
//      one atlas (glyphs, shape masks, a white block for plain quads, quarter discs for rounded
//      corners; fills cut out as triangles), a draw call for each run of one texture
//
// Only what changed is drawn again. The 3-D target keeps its picture between frames: a frame draws
// again (scissored) only the part of it where a draw, a line or a particle differs from the last
// frame's, both where it was and where it is, and none of it when nothing did (Stats::sceneReused);
// a new view, scale or target draws all of it; a mesh outside the part drawn is not submitted.
// When the window keeps its last frame too (SetWindowKeepsFrame), the window's side of step 6 and
// step 7 run at EndFrame, limited to the part of the window where the 3-D view or the UI changed
// (up to four rectangles, Stats::windowParts): a puzzle at rest draws nothing, a box on the move
// only around the box.
//
// The 3-D pass draws into an off-screen target (colour + depth) of SceneScale() times the drawable
// size, so a slow device trades 3-D sharpness for frame time while the UI text stays crisp.
// Multisampling the target (SceneAntiAliasing::Msaa4) replaces the edge filter; it costs several
// times the raster time of the filter in a software rasterizer and is kept for comparison.
//
// Frame protocol: BeginFrame, any 3-D draws, optionally BeginUI and UI draws, EndFrame; then
// ReadPixels/SavePng may read the finished frame before the window swaps buffers.
// All calls need the GL context that was current at Create.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/MeshData.h"
#include "platform/render/PixelRegion.h"
#include "platform/render/UiCanvas.h"

namespace pw {

class ProgramCache;
class Texture;

/// Distance fog towards a colour, as the scene sets it. Distances are depths along the view.
struct Fog {
    enum class Mode { Off, Linear, Exponential, ExponentialSquared };
    Mode mode = Mode::Off;
    glm::vec3 color{0.86f, 0.91f, 0.97f};
    float start = 10;       ///< Linear: depth in front of the camera where fog begins
    float end = 60;         ///< Linear: depth where only fog remains
    float density = 0.02f;  ///< Exponential modes
    bool operator==(const Fog&) const = default;
};

/// One directional light with a sky/ground ambient (soft, toy-like shading).
struct Lighting {
    glm::vec3 direction{0.4f, -0.75f, 0.55f};  ///< direction the light travels (need not be unit)
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.6f;
    glm::vec3 skyAmbient{0.6f, 0.63f, 0.7f};       ///< ambient on surfaces facing up
    glm::vec3 groundAmbient{0.46f, 0.44f, 0.46f};  ///< ambient on surfaces facing down
    float wrap = 0.3f;                             ///< softens the light's edge (0 = plain Lambert)
    bool operator==(const Lighting&) const = default;
};

/// What a frame's 3-D pass looks through. Build the matrices with CameraMatrices.h.
struct SceneView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec4 clearColor{0.78f, 0.88f, 0.98f, 1.0f};
    Fog fog;
    Lighting light;
    bool operator==(const SceneView&) const = default;
};

/// A camera-facing quad of a particle effect, in world units.
struct Particle {
    glm::vec3 position{0};
    glm::vec2 size{0.1f, 0.1f};
    float rotation = 0;  ///< radians about the view axis
    glm::vec4 color{1};
    bool round = false;  ///< a soft disc instead of a rectangle
};

/// Partial display of a UI image; methods and origins follow the usual engine convention.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// A UI rectangle in canvas units (origin top-left, y down).
struct UiQuad {
    glm::vec2 pos{0};  ///< top-left corner before `transform`
    glm::vec2 size{0};
    glm::vec4 color{1};
    const Texture* texture = nullptr;  ///< null draws plain colour; must live until EndFrame
    int image = 0;                     ///< a Renderer::AddUiImage image (drawn from the UI's atlas) instead
    glm::vec4 uvRect{0, 0, 1, 1};      ///< u0, v0 (top-left), u1, v1 (bottom-right)
    /// Rounded corners, canvas units; on a plain quad only (an image's own alpha gives its shape).
    float cornerRadius = 0;
    FillMethod fill = FillMethod::None;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;       ///< 0..1
    bool fillClockwise = true;  ///< Radial360 only
    glm::mat3 transform{1};     ///< 2-D affine applied to the corners (rotation, scale, pivot)
};

enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 48;  ///< canvas units (the font's pixel size at scale 1)
    glm::vec4 color{1};
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;                  ///< break lines between words at the rectangle's width
    glm::vec4 shadowColor{0, 0, 0, 0};  ///< alpha 0: no shadow
    glm::vec2 shadowOffset{0, 4};       ///< canvas units, y down
};

/// How the 3-D pass's edges are smoothed.
enum class SceneAntiAliasing {
    EdgeFilter,  ///< one post-process pass on luma edges (cheap; the default)
    Msaa4        ///< 4 samples a pixel in the scene target, resolved without the filter
};

class Renderer {
public:
    struct Stats {
        int opaqueDraws = 0, translucentDraws = 0, lineSegments = 0, particles = 0;
        int uiQuads = 0, uiBatches = 0, glyphs = 0;
        int drawCalls = 0;         ///< every draw call of the frame: meshes, lines, particles, passes, UI
        int uiDrawCalls = 0;       ///< the UI's share of drawCalls
        glm::ivec2 sceneSize{0};   ///< pixels of the 3-D target
        bool sceneReused = false;  ///< the 3-D pass was the last one's: nothing in it changed
        float windowDrawn = 0;     ///< share of the window's pixels drawn (0: it showed the last frame)
        PixelRegion windowParts;   ///< the parts of the window drawn (GL window pixels)
    };

    /// Smallest and largest render scales SetSceneScale accepts.
    static constexpr float kMinSceneScale = 0.25f, kMaxSceneScale = 1.0f;
    /// Scales below this one skip the edge filter and stretch without blending (docs/performance.md:
    /// at 0.5 a frame drawn whole costs 0.69 times the filtered, bilinear one, for a picture 0.13-0.2 %
    /// away from it on average).
    static constexpr float kSharpBelowScale = 0.75f;

    /// Compiles the shaders and loads the font at `fontPath` (text is skipped with one log line when
    /// it cannot load). Null with a log line when the context is older than GL 3.3 or a shader fails.
    /// With `programs`, the linked programs are loaded from and kept in that cache.
    static std::unique_ptr<Renderer> Create(const std::string& fontPath = PACKWISE_FONT,
                                            ProgramCache* programs = nullptr);
    /// Create with a font loaded already (Font::Load needs no GL: another thread can read it while
    /// the context is made); a null font skips text as above.
    static std::unique_ptr<Renderer> Create(std::unique_ptr<Font> font, ProgramCache* programs);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame into the default framebuffer of `drawableSize` pixels.
    void BeginFrame(glm::ivec2 drawableSize, const SceneView& view);
    /// A lit mesh with `model` as its world matrix. Alpha below 1 draws it in the translucent pass.
    void DrawMesh(const MeshShape& shape, const glm::mat4& model, const glm::vec4& color);
    /// Line segments (`points` in pairs) as camera-facing strips `width` world units wide.
    void DrawLines(std::span<const glm::vec3> points, const glm::vec4& color, float width = 0.01f);
    void DrawParticles(std::span<const Particle> particles);

    /// Renders the 3-D pass and starts the UI on a canvas fitted to the frame (see UiCanvas).
    UiCanvas BeginUI(glm::vec2 reference = {1080, 1920});
    void DrawQuad(const UiQuad& quad);
    /// `text` (UTF-8, '\n' breaks lines) aligned inside the rectangle at `pos` (top-left) of `size`.
    /// With `cache` (kept by the caller across frames, one per label) the text is laid out again only
    /// when it, its pixel size, alignment or wrap width changed.
    void DrawText(std::string_view text, glm::vec2 pos, glm::vec2 size, const TextStyle& style,
                  const glm::mat3& transform = glm::mat3(1), Font::CachedLayout* cache = nullptr);
    /// A coverage image (`size` bytes, top row first, drawn white with that alpha: a shape's mask)
    /// kept in the UI's one atlas beside the glyphs; returns the UiQuad::image that draws it (0 for
    /// an empty or mis-sized image, with a log line).
    int AddUiImage(glm::ivec2 size, std::vector<uint8_t> coverage);
    /// Size of `text` in canvas units at `fontSize` as DrawText lays it out in this frame's canvas.
    glm::vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth = 0);
    /// Finishes whichever pass is open, then waits until the GL has finished the frame before this
    /// one (at most a second): the GL runs at most one frame behind the game.
    void EndFrame();

    /// The finished frame as RGBA rows, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size);
    /// Writes the finished frame as a PNG; false with a log line when the file cannot be written.
    bool SavePng(const std::string& path);

    /// The 3-D target's size as a fraction of the drawable size per axis, clamped to
    /// [kMinSceneScale, kMaxSceneScale]; takes effect at the next BeginFrame. Below 1 the target's
    /// sides are rounded to whole multiples of 8 pixels (the rasterizer's tiles stay whole).
    void SetSceneScale(float scale);
    float SceneScale() const;
    void SetSceneAntiAliasing(SceneAntiAliasing aa);
    /// On (the default), a frame whose 3-D pass is the last one's (the same draws, lines,
    /// particles, view and target) stretches the last filtered picture again instead of drawing it
    /// (below full scale only). Off draws every frame, for comparing figures.
    void SetSceneReuse(bool on);
    /// Tells the renderer that the window's back buffer still holds the last frame when a frame
    /// begins (the system copies it at a swap rather than flipping buffers; see Window::KeepsFrame).
    /// On, a frame draws only the part of the window where its 3-D view or its UI changed. Off (the
    /// default), every frame draws the whole window.
    void SetWindowKeepsFrame(bool on);
    /// Something else drew into the window or it lost its contents: the next frame draws all of it.
    void ForgetWindow();
    SceneAntiAliasing GetSceneAntiAliasing() const;
    /// The 3-D target's pixels for a drawable of `drawableSize` at the current scale.
    glm::ivec2 SceneSizeFor(glm::ivec2 drawableSize) const;

    const Stats& LastFrameStats() const { return m_lastStats; }
    /// Distinct meshes built so far.
    size_t CachedMeshCount() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    void Flush3D();  // steps 1-6 (ScenePasses.cpp)
    void FlushUI();  // step 7, after the window's side of step 6
    /// The UI's atlas onto the GL before quads sampling it are recorded; after a clear the quads
    /// recorded before are drawn first (they sample the image as it was).
    void SyncAtlas();

    std::unique_ptr<Impl> m;
    Stats m_lastStats;
};

}  // namespace pw
