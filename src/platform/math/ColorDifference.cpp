/*
 * Turns colours into L*a*b* and measures how far apart two such values look. ToLab undoes the sRGB
 * curve, mixes the channels into XYZ and scales by the white point; LabDifference then weighs
 * lightness, chroma and hue differences separately. Angles are kept in degrees and converted only
 * around the trigonometric calls.
 */
#include "platform/math/ColorDifference.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The straight piece avoids the cube root's endless slope at 0. Both pieces give 6/29 at the
// joint, and t = 0 gives 4/29, which makes L exactly 0 for black.
double LabF(double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double Deg(double rad) { return rad * 180 / kPi; }
double Rad(double deg) { return deg * kPi / 180; }

}  // namespace

glm::vec3 ToLab(const Color& c) {
    const double r = Linear(std::clamp(double(c.r), 0.0, 1.0)), g = Linear(std::clamp(double(c.g), 0.0, 1.0)),
                 b = Linear(std::clamp(double(c.b), 0.0, 1.0));
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    // Dividing by the white point makes white neutral: r = g = b = 1 gives three ratios of 1, so L
    // is 100 and a and b are 0.
    const double fx = LabF(x / 0.95047), fy = LabF(y), fz = LabF(z / 1.08883);
    return {float(116 * fy - 16), float(500 * (fx - fy)), float(200 * (fy - fz))};
}

// Sharma, Wu and Dalal's formulation (2005), with kL = kC = kH = 1.
float LabDifference(const glm::vec3& p, const glm::vec3& q) {
    const double L1 = p.x, a1 = p.y, b1 = p.z, L2 = q.x, a2 = q.y, b2 = q.z;
    const double pow25 = std::pow(25.0, 7);
    const double cMean = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    // Runs from 0.5 for greys towards 0 for strong colours, so a is stretched by up to half only
    // near grey.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + pow25)));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1 = std::hypot(a1p, b1), c2 = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(b1, a1p), h2 = hue(b2, a2p);
    double dh = 0;
    if (c1 * c2 != 0) {
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = L2 - L1, dC = c2 - c1;
    // This is the chord between the two hues, so dC and dH together span the plain distance in the
    // adjusted a, b plane.
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Rad(dh / 2));
    const double lMean = (L1 + L2) / 2, cpMean = (c1 + c2) / 2;
    // A grey has hue 0 here, so when either colour is grey the sum is simply the other one's hue.
    // Otherwise the mean lies on the shorter arc: 340 and 10 give 355, not 175.
    double hMean = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                     0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + pow25));
    const double sl = 1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    // Couples chroma and hue for saturated blues; dTheta peaks at 30 for a mean hue of 275 and
    // fades quickly on both sides.
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return float(std::sqrt(l * l + c * c + h * h + rt * c * h));
}

}  // namespace pw
