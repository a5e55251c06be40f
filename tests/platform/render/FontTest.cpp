/*
 * Loads the font named by PACKWISE_FONT afresh for each test and checks it from measuring to
 * layout. Measure is held to relations between sizes rather than to fixed widths, LayoutText to
 * where its glyphs land and to the atlas pixels their uv rectangles point at. LayoutCached is
 * compared with a fresh LayoutText for the same request, so the uncached path serves as the
 * reference for the cached one.
 */
#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace pw {
namespace {

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(PACKWISE_FONT);
        // A fatal failure here keeps the test body from running, so the bodies use font without a
        // null check.
        ASSERT_NE(font, nullptr);
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontTest, MeasuresLinesAndWraps) {
    const float line = font->LineHeight(32);
    EXPECT_GT(line, 32.0f);
    const glm::vec2 one = font->Measure("Level 12", 32);
    EXPECT_GT(one.x, 80.0f);
    EXPECT_FLOAT_EQ(one.y, line);
    EXPECT_GT(font->Measure("Level 123", 32).x, one.x);
    EXPECT_NEAR(font->Measure("Level 12", 64).x, one.x * 2, one.x * 0.1f);

    const glm::vec2 two = font->Measure("Level 12\nNext", 32);
    EXPECT_FLOAT_EQ(two.y, 2 * line);
    EXPECT_FLOAT_EQ(two.x, one.x);

    const glm::vec2 wrapped = font->Measure("tap the box to open it", 32, 150);
    EXPECT_GE(wrapped.y, 2 * line);
    EXPECT_LE(wrapped.x, 150.0f);
}

TEST_F(FontTest, LayoutAlignsLinesAndPutsGlyphsInTheAtlas) {
    Font::Layout left, right;
    font->LayoutText("wide line\nx", 24, TextAlign::Left, 0, left);
    font->LayoutText("wide line\nx", 24, TextAlign::Right, 0, right);
    ASSERT_EQ(left.glyphs.size(), 9u);  // spaces and line breaks draw nothing
    // The last glyph is the lone x of the second line. Left aligned it sits near 0, right aligned
    // it is pushed past 80 % of the layout's width, which the longer first line sets.
    EXPECT_LT(left.glyphs.back().pos.x, 5.0f);
    EXPECT_GT(right.glyphs.back().pos.x, right.size.x * 0.8f);

    const Font::PlacedGlyph& g = left.glyphs.front();
    int covered = 0;
    const int n = font->AtlasSize();
    // The uv corners are fractions of the square atlas, so times n they give pixel columns and
    // rows. The pixels are one byte each, row after row, hence y * n + x.
    for (int y = int(g.uv0.y * n); y < int(g.uv1.y * n); ++y)
        for (int x = int(g.uv0.x * n); x < int(g.uv1.x * n); ++x)
            covered += font->AtlasPixels()[y * n + x] > 128;
    EXPECT_GT(covered, 10);
}

// A kept layout is the fresh one for whatever it is asked, after any change of what it depends on.
TEST_F(FontTest, CachedLayoutFollowsEveryChangeOfTextSizeAlignmentAndWrap) {
    struct Ask {
        const char* text;
        int px;
        TextAlign align;
        float wrap;
    };
    // The second request repeats the first, and each later one differs from the one before it in
    // exactly one thing: text, size, text, wrap, then alignment. A cache that overlooks one of
    // them returns the previous layout and fails at that step.
    const Ask asks[] = {{"Level 12", 32, TextAlign::Left, 0},   {"Level 12", 32, TextAlign::Left, 0},
                        {"Level 13", 32, TextAlign::Left, 0},   {"Level 13", 40, TextAlign::Left, 0},
                        {"a b c d e", 40, TextAlign::Left, 0},  {"a b c d e", 40, TextAlign::Left, 60},
                        {"a b c d e", 40, TextAlign::Right, 60}};
    Font::CachedLayout cache;
    for (const Ask& a : asks) {
        SCOPED_TRACE(testing::Message() << a.text << " " << a.px << " wrap " << a.wrap);
        Font::Layout fresh;
        font->LayoutText(a.text, a.px, a.align, a.wrap, fresh);
        const Font::Layout& kept = font->LayoutCached(a.text, a.px, a.align, a.wrap, cache);
        EXPECT_EQ(kept.size, fresh.size);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(kept.glyphs.size(), fresh.glyphs.size());
        for (size_t i = 0; i < kept.glyphs.size(); ++i) {
            EXPECT_EQ(kept.glyphs[i].pos, fresh.glyphs[i].pos);
            EXPECT_EQ(kept.glyphs[i].uv0, fresh.glyphs[i].uv0);
        }
    }
}

TEST_F(FontTest, BrokenUtf8AndMissingFilesAreHandled) {
    // 0xff occurs nowhere in UTF-8, and 0xc3 opens a two-byte sequence that the end of the string
    // cuts off.
    EXPECT_GT(font->Measure("ab\xff\xc3", 20).x, font->Measure("ab", 20).x);  // shows replacement glyphs
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace pw
