#pragma once
// A rectangle of whole pixels, half-open, in GL's window convention (origin bottom-left): the part
// of a picture a frame draws again. Empty until something is added.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <climits>
#include <cmath>

namespace pw {

struct PixelRect {
    glm::ivec2 lo{INT_MAX}, hi{INT_MIN};

    static PixelRect Whole(glm::ivec2 size) { return {{0, 0}, size}; }
    /// The pixels a box of continuous coordinates touches (rounded outwards).
    static PixelRect Around(glm::vec2 a, glm::vec2 b) {
        return {glm::ivec2(glm::floor(a)), glm::ivec2(glm::ceil(b))};
    }

    bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
    bool operator==(const PixelRect&) const = default;
    long long Area() const { return Empty() ? 0 : (long long)(hi.x - lo.x) * (hi.y - lo.y); }
    bool Overlaps(const PixelRect& o) const {
        return !Empty() && !o.Empty() && lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    bool Covers(glm::ivec2 size) const { return lo.x <= 0 && lo.y <= 0 && hi.x >= size.x && hi.y >= size.y; }

    void Add(const PixelRect& r) {
        if (r.Empty()) return;
        lo = glm::min(lo, r.lo);
        hi = glm::max(hi, r.hi);
    }
    /// Grown by `px` on every side; nothing stays nothing.
    PixelRect Grown(int px) const { return Empty() ? PixelRect{} : PixelRect{lo - px, hi + px}; }
    PixelRect ClampedTo(glm::ivec2 size) const {
        const PixelRect r{glm::max(lo, glm::ivec2(0)), glm::min(hi, size)};
        return r.Empty() ? PixelRect{} : r;
    }
    /// The same part of a picture of `from` pixels in one of `to` pixels, rounded outwards.
    PixelRect Mapped(glm::ivec2 from, glm::ivec2 to) const {
        if (Empty()) return {};
        return {lo * to / from, (hi * to + from - 1) / from};
    }
};

}  // namespace pw
