#pragma once
// Thin straight lines in the 3-D scene (a box's grid, guides): separate segments given by their end
// points, drawn as camera-facing strips of one colour. Disabling the component (or deactivating the
// object) hides them. Lines on a surface are drawn over it (the renderer pulls them towards the
// camera), so they may lie exactly on it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace pw {

class LineRenderer final : public ComponentOf<LineRenderer> {
public:
    /// End points in pairs (a0, b0, a1, b1, ...); an odd last point is ignored.
    std::vector<Vector3> points;
    /// False: `points` are in the object's local space and move with it. True: world space.
    bool useWorldSpace = false;
    /// Colour of every segment; alpha below 1 blends the lines over what lies behind.
    Color color{1, 1, 1, 1};
    /// Strip width in world units (the object's scale does not change it).
    float width = 0.01f;

    int segmentCount() const { return int(points.size() / 2); }
    /// Replaces the segments with `pairs` (end points in pairs).
    void SetSegments(std::vector<Vector3> pairs) { points = std::move(pairs); }
    /// Replaces the segments with the twelve edges of the box from `lo` to `hi` (an outline).
    void SetBoxEdges(const Vector3& lo, const Vector3& hi) {
        points.clear();
        auto corner = [&](int i) {
            return Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        };
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) {
                    points.push_back(corner(i));
                    points.push_back(corner(i | bit));
                }
    }
};

}  // namespace pw
