#pragma once
// How different two colours look: CIEDE2000 on the colours' CIE L*a*b* values (sRGB, D65 white).
// About 1 is the smallest difference an eye sees between two large patches side by side; for small
// objects on a phone screen, told apart at a glance, designers want far more (see docs/levels.md).
#include "platform/math/Math.h"

namespace pw {

/// CIE L*a*b* of an sRGB colour (components in 0..1, alpha ignored): L in 0..100.
glm::vec3 ToLab(const Color& c);
/// CIEDE2000 difference of two L*a*b* colours; 0 for equal colours, symmetric.
float LabDifference(const glm::vec3& lab1, const glm::vec3& lab2);
/// CIEDE2000 difference of two sRGB colours (alpha ignored).
inline float ColorDifference(const Color& a, const Color& b) { return LabDifference(ToLab(a), ToLab(b)); }

}  // namespace pw
