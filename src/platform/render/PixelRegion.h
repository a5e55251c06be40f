#pragma once
// The part of a window a frame draws again, as a few rectangles that do not overlap: a box on the
// move in the middle and a progress bar at the top stay two small rectangles instead of one that
// spans the screen between them. Rectangles that overlap or touch are merged; past kMaxRects the
// new one is merged with the one it grows least. Fixed storage: no heap allocation.
#include <array>
#include <span>

#include "platform/render/PixelRect.h"

namespace pw {

class PixelRegion {
public:
    static constexpr int kMaxRects = 4;

    static PixelRegion Whole(glm::ivec2 size) {
        PixelRegion r;
        r.Add(PixelRect::Whole(size));
        return r;
    }

    void Add(PixelRect r) {
        if (r.Empty()) return;
        for (;;) {
            int other = Touching(r);
            if (other < 0 && m_count == kMaxRects) other = LeastGrowth(r);
            if (other < 0) break;
            r.Add(m_rects[size_t(other)]);
            m_rects[size_t(other)] = m_rects[size_t(--m_count)];
        }
        m_rects[size_t(m_count++)] = r;
    }
    void Add(const PixelRegion& o) {
        for (const PixelRect& r : o.Rects()) Add(r);
    }

    std::span<const PixelRect> Rects() const { return {m_rects.data(), size_t(m_count)}; }
    bool Empty() const { return m_count == 0; }
    /// Whether it is all of a picture of `size` pixels.
    bool Covers(glm::ivec2 size) const { return m_count == 1 && m_rects[0].Covers(size); }
    /// Pixels covered (the rectangles do not overlap).
    long long Area() const {
        long long a = 0;
        for (const PixelRect& r : Rects()) a += r.Area();
        return a;
    }
    /// Each rectangle limited to a picture of `size` pixels.
    PixelRegion ClampedTo(glm::ivec2 size) const {
        PixelRegion out;
        for (const PixelRect& r : Rects()) out.Add(r.ClampedTo(size));
        return out;
    }

private:
    int Touching(const PixelRect& r) const {
        for (int i = 0; i < m_count; ++i) {
            const PixelRect& o = m_rects[size_t(i)];
            if (r.lo.x <= o.hi.x && o.lo.x <= r.hi.x && r.lo.y <= o.hi.y && o.lo.y <= r.hi.y) return i;
        }
        return -1;
    }
    int LeastGrowth(const PixelRect& r) const {
        int best = 0;
        long long bestGrowth = 0;
        for (int i = 0; i < m_count; ++i) {
            PixelRect u = r;
            u.Add(m_rects[size_t(i)]);
            const long long growth = u.Area() - m_rects[size_t(i)].Area();
            if (i == 0 || growth < bestGrowth) {
                best = i;
                bestGrowth = growth;
            }
        }
        return best;
    }

    std::array<PixelRect, kMaxRects> m_rects{};
    int m_count = 0;
};

}  // namespace pw
