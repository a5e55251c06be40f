#pragma once
// A TrueType font rasterised by FreeType into one glyph atlas on the CPU (the renderer uploads it
// when it changes). Needs no GL, so text can be measured headless. Pixel sizes are whole pixels.
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/UiAtlas.h"

namespace pw {

enum class TextAlign { Left, Center, Right };

class Font {
public:
    /// A glyph quad of laid-out text, in pixels from the top-left of the text block.
    struct PlacedGlyph {
        glm::vec2 pos;
        glm::vec2 size;
        glm::vec2 uv0, uv1;  ///< atlas corners (top-left, bottom-right)
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        glm::vec2 size{0};  ///< widest line by line count times the line height
    };

    /// Opens the font file; null with a log line when FreeType cannot read it.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Lays out UTF-8 `text`: lines break at '\n' and, when `wrapWidth` > 0, between words where a
    /// line would pass it. Each line is aligned within the widest line. Invalid UTF-8 shows as U+FFFD.
    void LayoutText(std::string_view text, int pixelSize, TextAlign align, float wrapWidth, Layout& out);
    /// A layout its owner keeps between frames (one per label), for LayoutCached.
    struct CachedLayout {
        std::string text;
        int pixelSize = 0;
        TextAlign align = TextAlign::Left;
        float wrapWidth = 0;
        uint64_t atlasClears = ~uint64_t(0);  // matches no atlas before the first layout
        Layout layout;
    };
    /// What LayoutText makes of `text`, taken from `cache` while the text, size, alignment and wrap
    /// width are those it was made for and the atlas was not rebuilt since (its glyphs' places hold).
    const Layout& LayoutCached(std::string_view text, int pixelSize, TextAlign align, float wrapWidth,
                               CachedLayout& cache);
    /// Size the text's layout would take.
    glm::vec2 Measure(std::string_view text, int pixelSize, float wrapWidth = 0);
    /// Distance between baselines at `pixelSize`.
    float LineHeight(int pixelSize);

    /// The atlas its glyphs are in, which the renderer shares for the UI's other images. The font
    /// clears it when a glyph finds no room (its Clears() moves: glyphs and images placed move or go).
    UiAtlas& Atlas() { return m_atlas; }
    const UiAtlas& Atlas() const { return m_atlas; }
    /// The atlas: AtlasSize() squared bytes of coverage, top row first.
    int AtlasSize() const { return UiAtlas::kSize; }
    const uint8_t* AtlasPixels() const { return m_atlas.Pixels(); }
    /// Changes whenever glyphs are added to the atlas (or it is cleared to make room).
    uint64_t AtlasVersion() const { return m_atlas.Version(); }
    /// Changes only when the atlas is cleared (glyphs already placed move or go).
    uint64_t AtlasClears() const { return m_atlas.Clears(); }

private:
    struct Glyph {
        glm::vec2 uv0{0}, uv1{0};
        glm::ivec2 size{0}, bearing{0};  // bitmap size; left and top bearing
        float advance = 0;
        unsigned index = 0;  // FreeType glyph index, for kerning
    };
    struct Metrics {
        float ascender = 0, lineHeight = 0;
    };
    struct Line {
        size_t begin, end;  // code points [begin, end)
        float width;
    };
    Font() = default;
    bool SetSize(int pixelSize);
    const Glyph& GetGlyph(char32_t c, int pixelSize);
    const Metrics& GetMetrics(int pixelSize);
    void ClearAtlas();
    bool LayoutOnce(const std::u32string& text, int pixelSize, TextAlign align, float wrapWidth, Layout& out);

    void* m_library = nullptr;  // FT_Library
    void* m_face = nullptr;     // FT_Face
    int m_currentSize = 0;
    std::unordered_map<uint64_t, Glyph> m_glyphs;  // (pixel size << 32) | code point
    std::unordered_map<int, Metrics> m_metrics;
    UiAtlas m_atlas;
    // Scratch kept between layouts so that laying out text allocates only when it outgrows them.
    std::u32string m_codepoints;
    std::vector<Line> m_lines;
    Layout m_measured;
};

}  // namespace pw
