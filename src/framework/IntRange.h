#pragma once
// An inclusive range of integers, as tuning fields write one.

namespace pw {

struct IntRange {
    int Min = 0;
    int Max = 0;

    /// Min <= v <= Max.
    bool In(int v) const { return Min <= v && v <= Max; }
};

}  // namespace pw
