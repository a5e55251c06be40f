/*
 * Builds food and packaging models around the origin from lathed profiles, boxes, spheres, an
 * extrusion and flat printed discs and panels. BuildGrocery clamps and halves the requested size,
 * then hands the MeshBuilder to the function for that kind. Those functions use the builder's
 * `transform` and `paint` as running state: a part is emitted under what is set at that moment,
 * and a function that changes them restores the transform and leaves kMaterialShade as the paint.
 * Prints are thin layers held slightly apart, so that surfaces in one plane do not flicker against
 * each other.
 */
#include "platform/render/GroceryMeshes.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace pw {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using Kind = MeshShape::Kind;
using Ring = MeshBuilder::Ring;

namespace {

// Colours of their own (alpha 1): the same on every good that has them.
const vec4 kStem{0.42f, 0.27f, 0.13f, 1};
const vec4 kLeaf{0.32f, 0.64f, 0.2f, 1};
const vec4 kCalyx{0.22f, 0.42f, 0.14f, 1};
const vec4 kMetal{0.8f, 0.82f, 0.86f, 1};
const vec4 kDark{0.22f, 0.22f, 0.25f, 1};
const vec4 kWhite{0.97f, 0.97f, 0.96f, 1};
const vec4 kCream{1.0f, 0.97f, 0.9f, 1};
const vec4 kCherry{0.8f, 0.05f, 0.12f, 1};
const vec4 kCrumb{0.97f, 0.86f, 0.62f, 1};
const vec4 kCrust{0.86f, 0.56f, 0.24f, 1};
const vec4 kPepperoni{0.74f, 0.16f, 0.1f, 1};
const vec4 kFlake{0.93f, 0.66f, 0.22f, 1};

/// A shade of the material's colour.
vec4 Shade(float k) { return {k, k, k, 0}; }
/// A shade of a paint, keeping whether it is the material's or its own.
vec4 Darker(const vec4& paint, float k) { return {vec3(paint) * k, paint.a}; }

/// Places the following parts at `pos`, rotated by `euler` degrees (x, then y, then z), scaled.
glm::mat4 Pose(vec3 pos, vec3 euler = {}, vec3 scale = vec3(1)) {
    // Each glm call multiplies on the right, so a point meets these steps in reverse: scale, x, y,
    // z, then the move to `pos`.
    glm::mat4 m = glm::translate(glm::mat4(1), pos);
    m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
    return glm::scale(m, scale);
}

/// Round fruit body from `yLo` to `yHi` of radius 1 (scaled by the caller), dimpled at the poles by
/// `top` and `bottom` (shares of the half height).
std::vector<Ring> FruitProfile(float yLo, float yHi, float top, float bottom, float shoulder, int steps) {
    std::vector<Ring> rings;
    float lo = 1e9f, hi = -1e9f, rMax = 0;
    // `t` runs from the bottom pole (0) to the top pole (pi), so the last ring is the top pole,
    // which PoleY relies on. `steps` must be positive; the callers pass at least 8.
    for (int j = 0; j <= steps; ++j) {
        const float t = glm::pi<float>() * float(j) / float(steps);
        float y = -std::cos(t);
        // The dimples are bell curves centred on the poles. With `bottom` 0.2 the pole itself
        // rises from -1 to -0.8; at t = 0.35 about 36% of the push is left, and by t = 0.8 almost
        // none.
        y += bottom * std::exp(-t * t / 0.12f);
        y -= top * std::exp(-(glm::pi<float>() - t) * (glm::pi<float>() - t) / 0.12f);
        // A positive `shoulder` widens the upper half, where the cosine is negative, and narrows
        // the lower. With 0.1 the radius is 0.757 at three quarters of the way up the angle and
        // 0.657 at one quarter.
        const float r = std::sin(t) * (1 - shoulder * std::cos(t));
        rings.push_back({r, y, kMaterialShade});
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        rMax = std::max(rMax, r);
    }
    // Dimples and shoulder have shifted the extremes, so the profile is rescaled by what was
    // measured: the widest ring gets radius 1, the lowest point `yLo` and the highest `yHi`. A
    // dimpled pole therefore ends below `yHi`, and stems must start from PoleY instead.
    for (Ring& r : rings) {
        r.r /= rMax;
        r.y = yLo + (r.y - lo) / (hi - lo) * (yHi - yLo);
    }
    return rings;
}

/// Height of a fruit profile's top dimple (its last ring).
float PoleY(const std::vector<Ring>& rings) { return rings.back().y; }

/// A leaf lying out from `base` along +z, tilted up by `tilt` degrees and turned by `turn` about y.
void Leaf(MeshBuilder& b, vec3 base, float length, float turn, float tilt) {
    // The caller's paint and transform are saved because a leaf is added in the middle of a fruit,
    // whose remaining parts still need them.
    const vec4 paint = b.paint;
    const glm::mat4 outer = b.transform;
    b.paint = kLeaf;
    // Read from the right: the leaf is pushed out by half its length so that one end sits on the
    // origin, tilted (a negative turn about x lifts +z), turned about y, and only then moved to
    // `base`.
    b.transform =
        outer * Pose(base, {0, turn, 0}) * Pose({0, 0, 0}, {-tilt, 0, 0}) * Pose({0, 0, length * 0.5f});
    b.Sphere({length * 0.26f, length * 0.05f, length * 0.5f}, 10);
    b.transform = outer;
    b.paint = paint;
}

void Fruit(MeshBuilder& b, vec3 half, int n, bool apple) {
    const glm::mat4 outer = b.transform;
    // Room is kept above the body for what grows out of it: 16% of the full height on an apple, 7%
    // on an orange. With half.y = 0.5 the body ends at 0.34 or 0.43.
    const float bodyTop = apple ? half.y - 0.16f * 2 * half.y : half.y - 0.07f * 2 * half.y;
    const auto rings = FruitProfile(-half.y, bodyTop, apple ? 0.35f : 0.12f, apple ? 0.2f : 0.06f,
                                    apple ? 0.1f : 0.0f, std::max(8, n / 2));
    // The profile has radius 1 but heights already in final units, so only x and z are scaled. The
    // transform goes back to `outer` before the stem, whose sizes are multiplied by half.x
    // themselves and would otherwise be scaled twice.
    b.transform = outer * glm::scale(glm::mat4(1), {half.x, 1, half.z});
    b.Lathe(rings, n);
    b.transform = outer;
    const float pole = PoleY(rings);
    if (apple) {
        b.paint = kStem;
        b.transform = outer * Pose({0, pole, 0}, {0, 0, -12});
        // The stem spans from the dimple's floor to the top of the requested size. Its length
        // stops at 95% of that, and it leans by 12 degrees about its foot.
        const float stem = half.y - pole;
        b.Lathe({{0, 0, kStem},
                 {0.05f * half.x, 0, kStem},
                 {0.04f * half.x, stem * 0.95f, kStem},
                 {0, stem * 0.95f, kStem}},
                8);
        b.transform = outer;
        Leaf(b, {0.02f * half.x, pole + 0.4f * (half.y - pole), 0}, 0.75f * half.x, 30, 20);
    } else {
        b.paint = kCalyx;
        // Raised by 0.002 so that the disc does not share a plane with the pole beneath it.
        b.Disc({0, pole + 0.002f, 0}, {0, 1, 0}, 0.16f * half.x, 10);
        b.Lathe({{0, pole, kStem},
                 {0.05f * half.x, pole, kStem},
                 {0.04f * half.x, pole + 0.04f * half.y, kStem},
                 {0, pole + 0.04f * half.y, kStem}},
                6);
        Leaf(b, {0, pole + 0.02f * half.y, 0}, 0.6f * half.x, -40, 12);
    }
    b.paint = kMaterialShade;
}

void Watermelon(MeshBuilder& b, vec3 half, int n) {
    const glm::mat4 outer = b.transform;
    const float bodyTop = half.y - 0.04f * 2 * half.y;
    auto rings = FruitProfile(-half.y, bodyTop, 0.04f, 0.04f, 0, std::max(8, n / 2));
    // The whole skin is lightened first; the Lathe call then gets the dark shade for the stripes.
    for (Ring& r : rings) r.paint = Shade(1.35f);
    b.transform = outer * glm::scale(glm::mat4(1), {half.x, 1, half.z});
    // Rounds up, never down: n = 24 becomes 40 and n = 20 stays 20. At the upper limit of 128 it
    // becomes 140, so this lathe may use more steps than BuildGrocery's clamp allows.
    b.Lathe(rings, (n + 19) / 20 * 20, 10, Shade(0.5f));  // whole stripes: a multiple of 20 steps
    b.transform = outer;
    const float pole = PoleY(rings);
    b.paint = kStem;
    // The stem starts 0.01 below the pole so that no gap shows where it meets the dimple.
    b.Lathe({{0, pole - 0.01f, kStem},
             {0.05f * half.x, pole - 0.01f, kStem},
             {0.035f * half.x, half.y, kStem},
             {0, half.y, kStem}},
            8);
    b.paint = kMaterialShade;
}

void Can(MeshBuilder& b, vec3 half, int n, vec4 accent) {
    const float R = 1, yb = -half.y, yt = half.y, H = 2 * half.y;
    b.transform = b.transform * glm::scale(glm::mat4(1), {half.x, 1, half.z});
    // The profile goes from the axis at the bottom to the axis at the top: a base hollowed by
    // 0.012, the wall with its accent band, then a rim that reaches `yt` and drops 0.008 to the
    // recessed lid. The end offsets are fixed lengths while the band is a share of H, so the rings
    // keep their order only while 0.42 * H exceeds 0.03, a height above about 0.072.
    b.Lathe({{0, yb + 0.012f, kMetal},
             {0.82f * R, yb, kMetal},
             {R, yb + 0.025f, kMaterialShade},
             {R, yb + 0.4f * H, accent},
             {R, yb + 0.58f * H, kMaterialShade},
             {R, yt - 0.03f, kMetal},
             {0.84f * R, yt - 0.006f, kMetal},
             {0.84f * R, yt, kMetal},
             {0.76f * R, yt, kMetal},
             {0.74f * R, yt - 0.008f, kMetal},
             {0, yt - 0.008f, kMetal}},
            n);
    // Undoes the scaling above, since the tab and the opening are given in final units. The
    // division relies on BuildGrocery keeping both half sizes above zero.
    b.transform = glm::scale(b.transform, {1 / half.x, 1, 1 / half.z});
    b.paint = kMetal;
    // The tab rests on the recessed lid at yt - 0.008 and ends at yt - 0.003, below the rim, so it
    // does not add to the can's height.
    b.Cuboid({-0.18f * half.x, yt - 0.008f, 0.05f * half.z}, {0.18f * half.x, yt - 0.003f, 0.6f * half.z});
    b.paint = kDark;
    b.Disc({0, yt - 0.0075f, -0.4f * half.z}, {0, 1, 0}, 0.22f * half.x, 10);
    b.paint = kMaterialShade;
}

void Cup(MeshBuilder& b, vec3 half, int n, vec4 accent) {
    const float yb = -half.y, yt = half.y, H = 2 * half.y;
    const glm::mat4 outer = b.transform;
    b.transform = outer * glm::scale(glm::mat4(1), {half.x, 1, half.z});
    b.Lathe({{0, yb, kMaterialShade},
             {0.78f, yb, kMaterialShade},
             {0.83f, yb + 0.3f * H, accent},
             {0.9f, yb + 0.7f * H, kMaterialShade},
             {0.97f, yt - 0.03f, kMaterialShade},
             {1, yt - 0.025f, kMaterialShade},
             {1, yt, kCream},
             {0, yt, kCream}},
            n);
    b.paint = accent;
    // Still under the x and z scaling, so the radius is a share of the rim: 0.4 covers 40% of it
    // and turns oval with the cup. The Can's discs are drawn after the scaling is undone and
    // multiply by half.x instead.
    b.Disc({0, yt + 0.0005f, 0}, {0, 1, 0}, 0.4f, 14);
    b.transform = outer;
    b.paint = kMaterialShade;
}

void Bottle(MeshBuilder& b, vec3 half, int n, vec4 accent) {
    const float yb = -half.y, yt = half.y, H = 2 * half.y;
    b.transform = b.transform * glm::scale(glm::mat4(1), {half.x, 1, half.z});
    // The body narrows from full radius at 58% of the height to a neck of 0.42 at 85%; the step
    // out to 0.5 just above makes the cap's lower edge. With half.y = 0.5 that edge lies at y =
    // 0.36.
    b.Lathe({{0, yb, kMaterialShade},
             {0.9f, yb, kMaterialShade},
             {1, yb + 0.04f * H, kMaterialShade},
             {1, yb + 0.22f * H, accent},
             {1, yb + 0.58f * H, kMaterialShade},
             {0.97f, yb + 0.66f * H, kMaterialShade},
             {0.55f, yb + 0.8f * H, kMaterialShade},
             {0.42f, yb + 0.85f * H, accent},
             {0.5f, yb + 0.86f * H, accent},
             {0.5f, yt - 0.01f, accent},
             {0.42f, yt, accent},
             {0, yt, accent}},
            n);
    b.transform = glm::scale(b.transform, {1 / half.x, 1, 1 / half.z});
}

void Loaf(MeshBuilder& b, vec3 half) {
    // The cross-section across the loaf: a flat bottom, straight sides and a domed top.
    const float sides = -half.y + 0.9f * half.y;
    // The outline runs counter-clockwise from the bottom left, with x to the right and y up.
    // `paint` is filled in step with it, one entry per point: 3 here, 11 from the dome and 1 at
    // the end, 15 in each list. Adding a point means adding a paint.
    std::vector<vec2> outline{{-0.9f * half.x, -half.y}, {0.9f * half.x, -half.y}, {half.x, -0.85f * half.y}};
    std::vector<vec4> paint{Shade(0.8f), Shade(0.95f), Shade(1)};
    const int dome = 10;
    for (int i = 0; i <= dome; ++i) {
        const float a = glm::pi<float>() * float(i) / float(dome);
        outline.push_back({half.x * std::cos(a), sides + (half.y - sides) * std::sin(a)});
        // The dome's last point is also the top of the left straight side, so it takes a side's
        // shade instead of the crust's.
        paint.push_back(i < dome ? Shade(0.78f) : Shade(0.95f));
    }
    outline.push_back({-half.x, -0.85f * half.y});
    paint.push_back(Shade(0.95f));
    b.Extrude(outline, half.z, paint, Shade(0.92f));
    const glm::mat4 outer = b.transform;
    b.paint = kCrumb;
    for (int k = -1; k <= 1; ++k) {
        // Three slashes at -0.5, 0 and 0.5 of half.z, each turned 30 degrees. Centred 0.012 below
        // the crown with a half thickness of 0.011, they stay within the loaf's height.
        b.transform = outer * Pose({0, half.y - 0.012f, float(k) * 0.5f * half.z}, {0, 30, 0});
        b.Sphere({0.5f * half.x, 0.011f, 0.06f * half.z}, 12);
    }
    b.transform = outer;
    b.paint = kMaterialShade;
}

void Cheese(MeshBuilder& b, vec3 half) {
    // The block is shrunk by this much to make room for the holes: their discs lie 0.0015 above
    // its faces and still 0.0025 inside the requested size.
    const float inset = 0.004f;
    b.RoundedBox(half - vec3(inset), 0.02f, 2);
    b.paint = Shade(0.78f);
    // Holes of a few sizes, placed differently on each face.
    const vec3 holes[] = {
        {-0.4f, 0.3f, 0.26f}, {0.35f, -0.25f, 0.2f}, {0.15f, 0.5f, 0.14f}, {-0.2f, -0.45f, 0.12f}};
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            vec3 n(0), c(0);
            n[axis] = sign;
            c[axis] = sign * (half[axis] - inset + 0.0015f);
            // The two axes that span the face: for axis 1 (y), u is z and v is x.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // The 0.02 taken off is the box's rounding, which keeps the holes on the flat part.
            // The farthest any hole reaches along u or v is 0.4 + 0.26 = 0.66 of this extent.
            const float extent = std::min(half[u], half[v]) - 0.02f;
            for (int k = 0; k < 4; ++k) {
                const vec3& h = holes[(k + face) % 4];
                vec3 p = c;
                // All four holes land on each face, since `k` runs through the whole table
                // whatever `face` is. Faces on the positive side have an odd `face` and get u
                // mirrored, so opposite sides do not match.
                p[u] = h.x * extent * (face % 2 ? -1.0f : 1.0f);
                p[v] = h.y * extent;
                b.Disc(p, n, h.z * extent, 12);
            }
            ++face;
        }
    }
    b.paint = kMaterialShade;
}

void Butter(MeshBuilder& b, vec3 half, vec4 accent) {
    // Layers from the inside out, in y and z: the block ends 0.006 short of `half`, the wrapper
    // band 0.002 short, the dark strips 0.0013 and the round seals 0.0007. The whole pack thus
    // stays inside its size.
    const vec3 band = half - vec3(0, 0.002f, 0.002f);
    b.RoundedBox(band - vec3(0, 0.004f, 0.004f), 0.02f, 2);
    b.paint = accent;
    b.Cuboid({-0.45f * half.x, -band.y, -band.z}, {0.45f * half.x, band.y, band.z});
    b.paint = Darker(accent, 0.7f);
    for (const vec3& n : {vec3(0, 1, 0), vec3(0, 0, -1), vec3(0, 0, 1), vec3(0, -1, 0)}) {
        // `n` works as a mask here: it keeps the one component it points along, with its sign, and
        // zeroes the others, including the 0.0007 added to x.
        const vec3 at = n * (vec3(0, band.y, band.z) + 0.0007f);
        b.Panel(at, n, {0.45f * half.x, 0.012f});
        b.Disc(at + 0.0006f * n, n, 0.55f * std::min(half.y, half.z), 14);
    }
    b.paint = kMaterialShade;
}

void EggCarton(MeshBuilder& b, vec3 half, vec4 accent) {
    const glm::mat4 outer = b.transform;
    // Half the tray's height. Moved to -half.y + trayH, the tray fills the height from -half.y to
    // -0.1 * half.y.
    const float trayH = 0.45f * half.y;
    b.transform = outer * Pose({0, -half.y + trayH, 0});
    b.RoundedBox({half.x, trayH, half.z}, 0.02f, 2);
    b.paint = Shade(0.8f);
    // Grooves at -0.5, 0 and 0.5 of half.x, midway between the four columns of eggs. They are
    // drawn under the tray's transform, so y = 0 is the middle of the tray.
    for (int i = 1; i < 4; ++i)
        b.Panel({-half.x + 0.5f * half.x * float(i), 0, -half.z - 0.001f}, {0, 0, -1},
                {0.006f, 0.8f * trayH});
    // Egg centres are half.x / 2 apart in a row and half.z apart across, so radii of half.x / 4 or
    // half.z / 2 would touch; 0.88 leaves a gap. For half sizes (0.4, 0.2, 0.2) this gives rx =
    // 0.088 and ry = 0.1144.
    const float rx = std::min(half.x / 4, half.z / 2) * 0.88f, ry = std::min(1.3f * rx, 0.6f * half.y);
    // An accent with alpha 0 is not a colour of its own, so the eggs fall back to a lighter shade
    // of the material.
    b.paint = accent.a > 0 ? accent : Shade(1.2f);
    for (int i = 0; i < 4; ++i) {
        for (float side : {-0.5f, 0.5f}) {
            b.transform =
                outer * Pose({-half.x + 0.25f * half.x * float(2 * i + 1), half.y - ry, side * half.z});
            b.Sphere({rx, ry, rx}, 12);
        }
    }
    b.transform = outer;
    b.paint = kMaterialShade;
}

void JuiceBox(MeshBuilder& b, vec3 half, vec4 accent) {
    const float inset = 0.002f;
    b.Cuboid(-half + vec3(0, inset, inset), half - vec3(0, inset, inset));
    const float r = 0.55f * std::min(half.y, half.z);
    for (const vec3& n : {vec3(0, 0, -1), vec3(0, 0, 1), vec3(0, 1, 0), vec3(0, -1, 0)}) {
        // The label stands 0.001 off the shrunken box, the fruit another 0.001, exactly at the
        // requested size, and the leaf 0.0005 beyond that.
        const vec3 at = n * (vec3(0, half.y, half.z) - inset + 0.001f);
        const vec2 panel =
            n.y != 0 ? vec2(0.55f * half.x, 0.75f * half.z) : vec2(0.55f * half.x, 0.75f * half.y);
        b.paint = accent;
        // The shift changes sign with the face so that on both long sides the label moves to the
        // viewer's right. The fruit below repeats the same expression and must be changed together
        // with it.
        b.Panel(at + vec3(-0.2f * half.x, 0, 0) * (n.z < 0 || n.y > 0 ? 1.0f : -1.0f), n, panel);
        // An orange with its leaf, printed on the label.
        const vec3 fruit = at + 0.001f * n + vec3(-0.2f * half.x, 0, 0) * (n.z < 0 || n.y > 0 ? 1.0f : -1.0f);
        b.paint = kMaterialShade;
        b.Disc(fruit, n, r, 16);
        b.paint = kLeaf;
        b.Disc(fruit + 0.0005f * n + vec3(0.55f * r, 0, 0), n, 0.3f * r, 8);
    }
    // The straw hole on one end.
    b.paint = kMetal;
    b.Disc({half.x + 0.001f, 0.5f * half.y, 0.5f * half.z}, {1, 0, 0}, 0.12f * half.y, 10);
    b.paint = kMaterialShade;
}

void Cake(MeshBuilder& b, vec3 half, int n) {
    // The cake takes 72% of the height and the decoration the rest: with half.y = 0.1 the top is
    // at 0.044. H is the cake's own height here, not the full one.
    const float yb = -half.y, top = yb + 0.72f * 2 * half.y, H = top - yb;
    const glm::mat4 outer = b.transform;
    b.transform = outer * glm::scale(glm::mat4(1), {half.x, 1, half.z});
    b.Lathe({{0, yb, kCrumb},
             {0.97f, yb, kMaterialShade},
             {1, yb + 0.03f, kMaterialShade},
             {1, yb + 0.3f * H, kCream},
             {1, yb + 0.38f * H, kMaterialShade},
             {1, yb + 0.64f * H, kCream},
             {1, yb + 0.72f * H, kMaterialShade},
             {1, top - 0.03f, kMaterialShade},
             {0.96f, top, kMaterialShade},
             {0, top, kMaterialShade}},
            n);
    b.transform = outer;
    b.paint = kCream;
    const float dollop = 0.09f * half.x;
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 8;
        // Placed with half.x and half.z separately, so the ring follows an oval cake. Each dollop
        // is centred 0.3 of its radius above the top with a half height of 0.8, so half a radius
        // is sunk in the icing.
        b.transform =
            outer * Pose({0.78f * half.x * std::cos(a), top + 0.3f * dollop, 0.78f * half.z * std::sin(a)});
        b.Sphere({dollop, dollop * 0.8f, dollop}, 10);
    }
    // The second limit keeps the cherry's diameter within the room above the cake. Its centre is
    // then set one radius below half.y, so its top ends at the requested height.
    const float cherry = std::min(0.12f * half.x, 0.5f * (half.y - top));
    b.paint = kCherry;
    b.transform = outer * Pose({0, half.y - cherry, 0});
    b.Sphere(vec3(cherry), 12);
    b.transform = outer;
    b.paint = kMaterialShade;
}

void CerealBox(MeshBuilder& b, vec3 half, vec4 accent) {
    const float inset = 0.002f;
    b.Cuboid(-half + vec3(inset, 0, inset), half - vec3(inset, 0, inset));
    // Every side carries the print, so the box reads whichever way it lies.
    for (const vec3& n : {vec3(0, 0, -1), vec3(0, 0, 1), vec3(-1, 0, 0), vec3(1, 0, 0)}) {
        // Half the width of this side; print sizes are shares of it, so narrow sides carry a
        // narrower print.
        const float w = n.x != 0 ? half.z : half.x;
        const vec3 face = n * ((n.x != 0 ? half.x : half.z) - inset + 0.001f);
        // Points to the viewer's right on each of the four sides.
        const vec3 right = glm::normalize(glm::cross(vec3(0, 1, 0), n)), up{0, 1, 0};
        b.paint = accent;
        // The accent panel covers -0.77 to 0.47 of half.y and the white strip 0.6 to 0.84, so the
        // two do not overlap and can share one layer.
        b.Panel(face + up * (-0.15f * half.y), n, {0.8f * w, 0.62f * half.y});
        b.paint = kWhite;
        b.Panel(face + up * (0.72f * half.y), n, {0.7f * w, 0.12f * half.y});
        // A bowl heaped with flakes.
        const vec3 bowl = face + n * 0.001f + up * (-0.3f * half.y);
        b.Disc(bowl, n, 0.6f * w, 16, glm::pi<float>(), glm::two_pi<float>());
        b.paint = kFlake;
        // Five flakes from -0.44 to 0.44 of `w`; with their radius of 0.13 they reach 0.57, inside
        // the bowl's 0.6. Every other one sits higher, which makes the heap uneven.
        for (int k = 0; k < 5; ++k)
            b.Disc(bowl + n * 0.0005f + right * ((float(k) - 2) * 0.22f * w) +
                       up * (0.05f * half.y + float(k % 2) * 0.06f * half.y),
                   n, 0.13f * w, 8);
    }
    b.paint = kMaterialShade;
}

void PizzaBox(MeshBuilder& b, vec3 half, vec4 accent) {
    const float lid = 0.006f, seam = half.y - 0.5f * half.y;
    b.paint = Shade(0.82f);
    // The faces where base and lid meet are left out on both, as they would be hidden inside the
    // closed box.
    b.Cuboid(-half, {half.x, seam, half.z}, /*skipTop=*/true);
    b.paint = kMaterialShade;
    b.Cuboid({-half.x, seam, -half.z}, {half.x, half.y - lid, half.z}, false, /*skipBottom=*/true);
    const vec3 up{0, 1, 0};
    const float r = 0.7f * std::min(half.x, half.z);
    b.paint = kCrust;
    // Crust, sauce and pepperoni are stacked 0.002 apart above the lid, which ends 0.006 below
    // half.y so that the top layer lies exactly at the requested height.
    b.Disc({0, half.y - 0.004f, 0}, up, r, 24);
    b.paint = accent;
    b.Disc({0, half.y - 0.002f, 0}, up, 0.84f * r, 24);
    b.paint = kPepperoni;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 6 + 0.3f;
        // Slices reach 0.5 + 0.14 = 0.64 of `r`, inside the sauce's 0.84. Neighbours and the
        // middle slice are 0.5 * r from each other, more than a diameter of 0.28 * r.
        b.Disc({0.5f * r * std::cos(a), half.y, 0.5f * r * std::sin(a)}, up, 0.14f * r, 10);
    }
    b.Disc({0, half.y, 0}, up, 0.14f * r, 10);
    b.paint = kMaterialShade;
}

/// Milk carton: square body with a band in the accent, gable roof (ridge along x) with a screw cap and a
/// sealed fin in the accent, so it reads as a carton from above too.
void Carton(MeshBuilder& b, vec3 half, float roof, vec4 accent) {
    // `roof` is a share of the full height, and the cap of 0.9 leaves at least a tenth for the
    // body. With half.y = 0.5 and roof = 0.3 the roof takes 0.3, the eaves are at 0.2 and the
    // ridge at 0.434; the fin fills the last 0.066.
    const float roofHeight = std::clamp(roof, 0.0f, 0.9f) * 2 * half.y;
    const float finHeight = roofHeight * 0.22f;
    const float eaves = half.y - roofHeight;
    const float ridge = half.y - finHeight;
    const float band0 = -half.y + 0.3f * (eaves + half.y), band1 = -half.y + 0.62f * (eaves + half.y);
    // The body is three boxes stacked without the faces between them. The topmost is open above
    // too, because the roof closes it.
    b.Cuboid({-half.x, -half.y, -half.z}, {half.x, band0, half.z}, /*skipTop=*/true);
    b.paint = accent;
    b.Cuboid({-half.x, band0, -half.z}, {half.x, band1, half.z}, true, true);
    b.paint = kMaterialShade;
    b.Cuboid({-half.x, band1, -half.z}, {half.x, eaves, half.z}, true, true);
    // An oval print on every side above the band (a lemon on lemonade, a drop on milk).
    b.paint = accent;
    const glm::mat4 body = b.transform;
    const float printY = 0.5f * (band1 + eaves), printR = 0.3f * std::min(half.x, half.z);
    for (const vec3& n : {vec3(0, 0, -1), vec3(0, 0, 1), vec3(-1, 0, 0), vec3(1, 0, 0)}) {
        const vec3 at = n * (vec3(half.x, 0, half.z) + 0.0008f) + vec3(0, printY, 0);
        // Stretches the disc sideways only: along z on the x faces and along x on the others.
        const vec3 across = n.x != 0 ? vec3(1, 1.0f, 1.35f) : vec3(1.35f, 1.0f, 1);
        b.transform = body * Pose(at, {}, across);
        b.Disc({0, 0, 0}, n, printR, 14);
    }
    b.transform = body;
    b.paint = kMaterialShade;
    for (float side : {-1.0f, 1.0f}) {
        const vec3 slope{0, half.z, side * (ridge - eaves)};  // roughly outward: up and towards `side`
        // Both slopes list their corners in the same x order, so seen from outside they turn
        // opposite ways; the last argument tells which side is out.
        b.FlatQuad({-half.x, eaves, side * half.z}, {half.x, eaves, side * half.z}, {half.x, ridge, 0},
                   {-half.x, ridge, 0}, slope);
        b.FlatTri({side * half.x, eaves, -half.z}, {side * half.x, eaves, half.z}, {side * half.x, ridge, 0},
                  {side, 0, 0});
    }
    b.paint = accent;
    const float fin = std::max(0.02f * half.z, 1e-4f);
    // The fin starts half its height below the ridge, where the roof is still about 0.14 * half.z
    // to either side and hides its open bottom.
    b.Cuboid({-half.x, ridge - finHeight * 0.5f, -fin}, {half.x, half.y, fin}, false, /*skipBottom=*/true);
    // The cap stands upright on the slope facing -z, halfway up it.
    const float capR = 0.3f * std::min(half.x, half.z), capH = std::min(0.5f * (ridge - eaves), 0.6f * capR);
    const glm::mat4 outer = b.transform;
    // At z = -0.5 * half.z the slope is halfway between eaves and ridge. Lowering the cap by 0.3 *
    // capH from there sinks its uphill side into the roof.
    b.transform = outer * Pose({0, eaves + 0.5f * (ridge - eaves) - 0.3f * capH, -0.5f * half.z});
    b.Cylinder({capR, capH, capR}, 12);
    b.transform = outer;
    b.paint = kMaterialShade;
}

}  // namespace

// Only the plain shapes are listed, so a new kind counts as a grocery unless it is added here.
bool IsGrocery(Kind kind) {
    switch (kind) {
        case Kind::Box:
        case Kind::RoundedBox:
        case Kind::Cylinder:
        case Kind::Sphere:
        case Kind::Plane:
        case Kind::Quad:
            return false;
        default:
            return true;
    }
}

// Expects kMaterialShade as the builder's paint, since several kinds emit their first part without
// setting one. A kind without a case adds nothing to the mesh, so a new grocery needs one here.
void BuildGrocery(MeshBuilder& b, const MeshShape& shape) {
    // Keeps each half size at 0.00005 or more, so a zero or negative size cannot make Can or
    // Bottle divide by zero.
    const vec3 half = glm::max(shape.size, vec3(1e-4f)) * 0.5f;
    const int n = std::clamp(shape.segments, 3, 128);
    const vec4 accent = shape.accent;
    switch (shape.kind) {
        case Kind::Apple:
            return Fruit(b, half, n, true);
        case Kind::Orange:
            return Fruit(b, half, n, false);
        case Kind::Watermelon:
            return Watermelon(b, half, n);
        case Kind::Can:
            return Can(b, half, n, accent);
        case Kind::Cup:
            return Cup(b, half, n, accent);
        case Kind::Bottle:
            return Bottle(b, half, n, accent);
        case Kind::Loaf:
            return Loaf(b, half);
        case Kind::Cheese:
            return Cheese(b, half);
        case Kind::Butter:
            return Butter(b, half, accent);
        case Kind::EggCarton:
            return EggCarton(b, half, accent);
        case Kind::JuiceBox:
            return JuiceBox(b, half, accent);
        case Kind::Cake:
            return Cake(b, half, n);
        case Kind::CerealBox:
            return CerealBox(b, half, accent);
        case Kind::PizzaBox:
            return PizzaBox(b, half, accent);
        case Kind::Carton:
            return Carton(b, half, shape.roof, accent);
        default:
            return;
    }
}

}  // namespace pw
