#pragma once
// Equality of float ranges by their Min alone, within 0.0001, with a matching hash, for keying
// containers by range: std::unordered_set<FloatRange, FloatRangeCompare, FloatRangeCompare>.
// Like every tolerance comparer it is not transitive, and two Mins closer than the tolerance but not
// equal hash apart; keys are expected to be authored values, not computed ones.
#include <cmath>
#include <functional>

#include "framework/FloatRange.h"

namespace pw {

struct FloatRangeCompare {
    /// True when the Min values differ by less than 0.0001; Max is not compared.
    bool Equals(const FloatRange& x, const FloatRange& y) const { return std::fabs(x.Min - y.Min) < 0.0001f; }
    /// The hash of Min.
    size_t GetHashCode(const FloatRange& r) const { return std::hash<float>{}(r.Min); }

    bool operator()(const FloatRange& x, const FloatRange& y) const { return Equals(x, y); }
    size_t operator()(const FloatRange& r) const { return GetHashCode(r); }
};

}  // namespace pw
