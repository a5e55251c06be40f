/*
 * Turns UTF-8 text into positioned glyph quads. Text is decoded to code points, broken into lines
 * and placed, while glyphs are rasterised into the atlas the first time they are needed. Glyphs
 * and metrics are cached per pixel size, but the FreeType face holds one size at a time, so
 * SetSize must come before any size-dependent FreeType call. A full atlas is cleared in the middle
 * of a layout, which makes earlier quads stale; the atlas's clear count is how layouts and their
 * caches notice.
 */
#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace pw {

namespace {

FT_Face Face(void* f) { return static_cast<FT_Face>(f); }

// Into `out`, which keeps its storage between calls.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cb & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (cb & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still decoded.
        i += ok ? size_t(len) : 1;
    }
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::unique_ptr<Font> font(new Font());
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log().error("render: FreeType does not start");
        return nullptr;
    }
    // Handed over at once, so the early return below still frees the library through the
    // destructor.
    font->m_library = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        Log().error("render: cannot open font '{}'", path);
        return nullptr;
    }
    font->m_face = face;
    return font;
}

Font::~Font() {
    // The face belongs to the library, so it has to go first.
    if (m_face) FT_Done_Face(Face(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

bool Font::SetSize(int pixelSize) {
    if (m_currentSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(Face(m_face), 0, FT_UInt(pixelSize)) != 0) return false;
    // Recorded only on success; after a failure the next call tries again.
    m_currentSize = pixelSize;
    return true;
}

const Font::Metrics& Font::GetMetrics(int pixelSize) {
    auto it = m_metrics.find(pixelSize);
    if (it != m_metrics.end()) return it->second;
    Metrics m;
    if (SetSize(pixelSize)) {
        const auto& sm = Face(m_face)->size->metrics;
        // FreeType gives these in 1/64 pixel, so 1184 means 18.5 pixels.
        m.ascender = float(sm.ascender) / 64.0f;
        m.lineHeight = float(sm.height) / 64.0f;
    }
    // A size that cannot be set is cached too, with zero metrics.
    return m_metrics.emplace(pixelSize, m).first->second;
}

float Font::LineHeight(int pixelSize) { return GetMetrics(std::max(pixelSize, 1)).lineHeight; }

void Font::ClearAtlas() {
    // Cached glyphs hold atlas coordinates, so they must be dropped together with the pixels.
    // Metrics do not depend on the atlas and stay.
    m_glyphs.clear();
    m_atlas.Clear();
}

const Font::Glyph& Font::GetGlyph(char32_t c, int pixelSize) {
    // Size in the high half, code point in the low: 'A' at 16 pixels is 0x1000000041.
    const uint64_t key = (uint64_t(pixelSize) << 32) | uint64_t(c);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    Glyph g;
    FT_Face face = Face(m_face);
    if (SetSize(pixelSize)) {
        g.index = FT_Get_Char_Index(face, FT_ULong(c));  // 0 (the missing-glyph box) when absent
        if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.advance = float(slot->advance.x) / 64.0f;
            g.bearing = {slot->bitmap_left, slot->bitmap_top};
            g.size = {int(bm.width), int(bm.rows)};
            glm::ivec2 at{0};
            if (g.size.x > 0 && g.size.y > 0) {
                if (!m_atlas.Add(g.size, bm.buffer, bm.pitch, at)) {
                    // Full: start over. Callers lay out again when this happens mid-text.
                    ClearAtlas();
                    // A glyph too big even for the emptied atlas keeps its advance but gets no
                    // quad.
                    if (!m_atlas.Add(g.size, bm.buffer, bm.pitch, at)) g.size = {0, 0};
                }
                g.uv0 = UiAtlas::Uv(glm::vec2(at));
                g.uv1 = UiAtlas::Uv(glm::vec2(at + g.size));
            }
        }
    }
    // Failed glyphs are stored as well, so they are not tried again until the atlas is cleared.
    return m_glyphs.emplace(key, g).first->second;
}

// One layout pass; returns false when the atlas was cleared on the way, since quads placed before
// that point at old coordinates.
bool Font::LayoutOnce(const std::u32string& text, int px, TextAlign align, float wrapWidth, Layout& out) {
    const uint64_t clears = m_atlas.Clears();
    out.glyphs.clear();
    FT_Face face = Face(m_face);
    const bool kerning = FT_HAS_KERNING(face);
    // Advance of `c` including its kerning against `prev`; 0 for `prev` means the start of a line,
    // where nothing is kerned.
    auto advance = [&](char32_t prev, char32_t c) {
        const Glyph& g = GetGlyph(c, px);
        float a = g.advance;
        if (kerning && prev) {
            const unsigned prevIndex = GetGlyph(prev, px).index;
            FT_Vector d{0, 0};
            // Kerning is scaled to the face's current size, and glyphs found in the cache do not
            // set it, so it is set here.
            if (SetSize(px) && FT_Get_Kerning(face, prevIndex, g.index, FT_KERNING_DEFAULT, &d) == 0)
                a += float(d.x) / 64.0f;
        }
        return a;
    };

    // Break into lines: hard breaks at '\n', soft ones at the last space before the wrap width.
    std::vector<Line>& lines = m_lines;
    lines.clear();
    auto finish = [&](size_t b, size_t e) {
        while (e > b && text[e - 1] == U' ') --e;  // trailing spaces do not count for alignment
        float w = 0;
        for (size_t k = b; k < e; ++k) w += advance(k > b ? text[k - 1] : 0, text[k]);
        lines.push_back({b, e, w});
    };
    size_t b = 0;
    // The end of the text counts as a break: empty text gives one empty line, and a trailing '\n'
    // adds one.
    for (size_t hardEnd = 0; hardEnd <= text.size(); ++hardEnd) {
        if (hardEnd < text.size() && text[hardEnd] != U'\n') continue;
        float x = 0;
        size_t lastSpace = std::u32string::npos;
        for (size_t k = b; k < hardEnd; ++k) {
            const char32_t c = text[k];
            const float a = advance(k > b ? text[k - 1] : 0, c);
            // Spaces never cause a wrap, and a word with no space before it on its line runs past
            // the width. With advances of 10 and a width of 50, "abc defg" reaches 'e' at 50,
            // breaks at the space and resumes at 'd'.
            if (wrapWidth > 0 && c != U' ' && x + a > wrapWidth && lastSpace != std::u32string::npos) {
                finish(b, lastSpace);
                b = lastSpace + 1;
                // The loop's increment then lands on the first character of the new line, which is
                // measured afresh without kerning.
                k = lastSpace;
                x = 0;
                lastSpace = std::u32string::npos;
                continue;
            }
            if (c == U' ') lastSpace = k;
            x += a;
        }
        finish(b, hardEnd);
        b = hardEnd + 1;
    }

    const Metrics& m = GetMetrics(px);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Offset within the widest line: 60 wide in a block of 100 starts at 20 when centred, 40
        // when right-aligned.
        float pen = align == TextAlign::Left     ? 0
                    : align == TextAlign::Center ? (widest - l.width) * 0.5f
                                                 : widest - l.width;
        // Whole-pixel baselines keep the glyph bitmaps aligned with the pixel grid vertically.
        const float baseline = std::round(float(li) * m.lineHeight + m.ascender);
        for (size_t k = l.begin; k < l.end; ++k) {
            const float a = advance(k > l.begin ? text[k - 1] : 0, text[k]);
            const Glyph& g = GetGlyph(text[k], px);
            // Kerning moves this glyph itself, so it is split off the advance and added before
            // drawing.
            const float kern = a - g.advance;
            // Spaces have no bitmap: they move the pen but add no quad.
            if (g.size.x > 0) {
                const glm::vec2 pos{std::round(pen + kern) + float(g.bearing.x),
                                    baseline - float(g.bearing.y)};
                out.glyphs.push_back({pos, glm::vec2(g.size), g.uv0, g.uv1});
            }
            pen += a;
        }
    }
    out.size = {widest, float(lines.size()) * m.lineHeight};
    return clears == m_atlas.Clears();
}

void Font::LayoutText(std::string_view text, int pixelSize, TextAlign align, float wrapWidth, Layout& out) {
    DecodeUtf8(text, m_codepoints);
    pixelSize = std::max(pixelSize, 1);
    // A second pass runs if the first saw the atlas cleared. If that one is interrupted too, `out`
    // keeps its result.
    for (int attempt = 0; attempt < 2; ++attempt)
        if (LayoutOnce(m_codepoints, pixelSize, align, wrapWidth, out)) return;
}

const Font::Layout& Font::LayoutCached(std::string_view text, int pixelSize, TextAlign align, float wrapWidth,
                                       CachedLayout& cache) {
    pixelSize = std::max(pixelSize, 1);
    if (cache.atlasClears != m_atlas.Clears() || cache.pixelSize != pixelSize || cache.align != align ||
        cache.wrapWidth != wrapWidth || cache.text != text) {
        LayoutText(text, pixelSize, align, wrapWidth, cache.layout);
        cache.text.assign(text);
        cache.pixelSize = pixelSize;
        cache.align = align;
        cache.wrapWidth = wrapWidth;
        // Read after the layout, because laying out may itself clear the atlas; an earlier count
        // would make the next call redo the work.
        cache.atlasClears = m_atlas.Clears();
    }
    return cache.layout;
}

glm::vec2 Font::Measure(std::string_view text, int pixelSize, float wrapWidth) {
    // Alignment does not affect the size, so Left serves for all.
    LayoutText(text, pixelSize, TextAlign::Left, wrapWidth, m_measured);
    return m_measured.size;
}

}  // namespace pw
