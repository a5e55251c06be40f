/*
 * Walks a draw list from bottom to top and turns each item into one renderer call, text through
 * DrawText and the rest through DrawQuad. Sprites named by a file come from a texture cache,
 * simple shapes are expressed as a corner radius, and the remaining shapes use a mask rasterised
 * on the CPU once per shape and remembered by its image id. DrawCanvases runs a whole frame on the
 * renderer's own list, while Draw takes a list from its caller and expects the UI pass to be open
 * already. Both caches fill on demand and nothing here empties them.
 */
#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIDrawList.h"

namespace pw {
namespace {

// Mask side in texels. One mask serves every size a shape is drawn at, because the cache key is
// the shape alone.
constexpr int kMaskSize = 256;

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // Projects p onto the line and clamps to the segment, so points past an end measure to that
    // end. The division needs a and b to differ, which holds for neighbouring star vertices.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Five-pointed star, point up, in the unit square's centred frame (radius 0.5).
std::vector<glm::vec2> StarPolygon() {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Even vertices are tips and odd ones notches, 36 degrees apart: i = 0 is the top tip at
        // 90 degrees, i = 1 a notch at 126.
        const float r = (i % 2 == 0) ? 0.5f : 0.2f;
        const float a = glm::radians(90.0f + 36.0f * i);
        // The small downward shift evens out the margins: the top tip lands at y = 0.48 and the
        // two lowest tips near -0.42 instead of -0.40.
        pts.push_back({r * std::cos(a), r * std::sin(a) - 0.02f});
    }
    return pts;
}

// Even-odd test: counts the edges crossed by a ray from p towards +x, an odd count meaning inside.
// The first condition keeps only edges that straddle p.y, which also rules out horizontal edges
// and so a zero divisor. Starting j at the last vertex includes the closing edge.
bool InsidePolygon(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

float PolygonEdgeDistance(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    float d = INFINITY;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        d = std::min(d, SegmentDistance(p, poly[j], poly[i]));
    return d;
}

// Coverage of `shape` at a point of the centred unit square (y up).
bool Covers(UIShape shape, glm::vec2 p, const std::vector<glm::vec2>& star) {
    const float r = glm::length(p);
    switch (shape) {
        case UIShape::Circle:
            return r <= 0.5f;
        case UIShape::Ring:
            return r <= 0.5f && r >= 0.4f;
        case UIShape::Star:
            return InsidePolygon(p, star);
        case UIShape::StarOutline:
            // The inside test comes first because the edge distance is unsigned; without it the
            // band would also grow outwards. 0.055 of the square is about 14 texels of the mask.
            return InsidePolygon(p, star) && PolygonEdgeDistance(p, star) <= 0.055f;
        // Shapes without a case count as fully covered, which gives a solid mask.
        default:
            return true;
    }
}

// An anti-aliased coverage mask of `shape` (4 x 4 samples per texel), top row first.
std::vector<uint8_t> RasterMask(UIShape shape) {
    const std::vector<glm::vec2> star = StarPolygon();
    std::vector<uint8_t> coverage(size_t(kMaskSize) * kMaskSize, 0);
    for (int y = 0; y < kMaskSize; ++y)
        for (int x = 0; x < kMaskSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid within the texel. Rows run
                    // downwards while p.y runs up, hence the reversed sign: row 0 samples y just
                    // below 0.5.
                    const glm::vec2 p((x + (sx + 0.5f) / 4) / kMaskSize - 0.5f,
                                      0.5f - (y + (sy + 0.5f) / 4) / kMaskSize);
                    hits += Covers(shape, p, star);
                }
            // Scales 0..16 hits to 0..255, rounding down: 8 hits give 127 and 16 give 255.
            // Multiplying before dividing keeps the precision in integers.
            coverage[size_t(y) * kMaskSize + x] = uint8_t(hits * 255 / 16);
        }
    return coverage;
}

// Splits the nine-way anchor into its column; VAlign takes the row. The centre column falls to the
// default, as the middle row does there.
TextAlign HAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

TextVAlign VAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return TextVAlign::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return TextVAlign::Bottom;
        default:
            return TextVAlign::Middle;
    }
}

FillMethod ToFill(const UIDrawItem& i) {
    // The item's fill method holds a value even for a plain image, so `filled` decides first
    // whether it counts.
    if (!i.filled) return FillMethod::None;
    switch (i.fillMethod) {
        case Image::FillMethod::Horizontal:
            return FillMethod::Horizontal;
        case Image::FillMethod::Vertical:
            return FillMethod::Vertical;
        case Image::FillMethod::Radial360:
            return FillMethod::Radial360;
    }
    return FillMethod::None;
}

}  // namespace

UIRenderer::UIRenderer(Renderer& renderer, std::string spriteDir)
    : m_renderer(renderer), m_spriteDir(std::move(spriteDir)), m_list(std::make_unique<UIDrawList>()) {}

// Defined here, where Texture and UIDrawList are complete types; the header only forward-declares
// them, and unique_ptr needs the full type to delete them.
UIRenderer::~UIRenderer() = default;

// The returned pointer may be null and stays owned by m_files. Map nodes do not move, so adding
// other textures leaves earlier pointers valid.
const Texture* UIRenderer::FileTexture(const std::string& name) {
    auto it = m_files.find(name);
    if (it == m_files.end())
        it = m_files.emplace(name, Texture::Load(m_spriteDir + "/" + name + ".png")).first;
    return it->second.get();
}

int UIRenderer::ShapeImage(UIShape shape) {
    // The lookup keeps the costly part to one run per shape: a mask takes 256 x 256 x 16, about a
    // million, coverage tests.
    auto it = m_shapes.find(shape);
    if (it == m_shapes.end())
        it = m_shapes.emplace(shape, m_renderer.AddUiImage({kMaskSize, kMaskSize}, RasterMask(shape))).first;
    return it->second;
}

void UIRenderer::Draw(const UIDrawList& list) {
    for (const UIDrawItem& i : list.items()) {
        if (i.kind == UIDrawItem::Kind::Text) {
            TextStyle style;
            style.size = i.fontSize;
            style.color = i.color;
            style.align = HAlign(i.alignment);
            style.valign = VAlign(i.alignment);
            style.wrap = i.wrap;
            style.shadowColor = i.shadowColor;
            style.shadowOffset = i.shadowOffset;
            m_renderer.DrawText(i.text, i.pos, i.size, style, i.transform, i.layoutCache);
            continue;
        }
        UiQuad q;
        q.pos = i.pos;
        q.size = i.size;
        q.color = i.color;
        q.transform = i.transform;
        q.fill = ToFill(i);
        q.fillOrigin = i.fillOrigin;
        q.fillAmount = i.fillAmount;
        q.fillClockwise = i.fillClockwise;
        // A file name takes precedence: the sprite's shape and corner radius are then not looked
        // at.
        if (!i.sprite.file.empty()) {
            q.texture = FileTexture(i.sprite.file);  // a missing file draws the plain colour
        } else {
            switch (i.sprite.shape) {
                case UIShape::Rect:
                    break;
                case UIShape::RoundedRect:
                    q.cornerRadius = i.sprite.cornerRadius;
                    break;
                case UIShape::Pill:
                    // Half the shorter side makes the ends full semicircles: a 200 x 60 pill gets
                    // radius 30.
                    q.cornerRadius = std::min(i.size.x, i.size.y) * 0.5f;
                    break;
                // The half-unit tolerance compares sizes before the item's transform: 64 x 64.3 is
                // drawn round with radius 32, while 64 x 80 goes to the mask.
                case UIShape::Circle:
                    // A round quad is crisper than a mask; ellipses need the mask.
                    if (std::abs(i.size.x - i.size.y) < 0.5f) {
                        q.cornerRadius = i.size.x * 0.5f;
                        break;
                    }
                    q.image = ShapeImage(i.sprite.shape);
                    break;
                default:
                    q.image = ShapeImage(i.sprite.shape);
                    break;
            }
        }
        m_renderer.DrawQuad(q);
    }
}

size_t UIRenderer::DrawCanvases() {
    // The pass must be open before Draw issues its calls. It is opened even when the list turns
    // out empty.
    m_renderer.BeginUI();
    m_list->Build();
    Draw(*m_list);
    return m_list->items().size();
}

}  // namespace pw
