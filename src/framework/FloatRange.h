#pragma once
// A range of floats, as tuning fields write one ("1.5-3").
#include <optional>
#include <string_view>

namespace pw {

struct FloatRange {
    float Min = 0;
    float Max = 0;

    /// The middle, (Min + Max) / 2.
    float Midlle() const { return (Min + Max) * 0.5f; }
    /// Max - Min.
    float Distance() const { return Max - Min; }
    /// Where `x` lies from Min (0) to Max (1), not clamped; 0 for a range of no width.
    float Percent(float x) const { return Max == Min ? 0 : (x - Min) / (Max - Min); }

    /// Reads "min-max": the text is split at "-" and the first two pieces are Min and Max (blanks
    /// around them allowed), so negative bounds cannot be written. A text without two numbers there
    /// is logged, naming it, and gives nothing.
    static std::optional<FloatRange> Parse(std::string_view s);
};

}  // namespace pw
