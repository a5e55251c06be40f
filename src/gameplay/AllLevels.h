#pragma once
#include <memory>
#include <vector>

#include "gameplay/LevelData.h"

namespace pw {

/// The level list asset. Level number L plays entry (L - 1) modulo the count, so the list repeats
/// after its end. Entries are immutable once loaded and shared with whoever plays them.
class AllLevels {
public:
    /// Ordered entries; every one must be a LevelData.
    std::vector<std::shared_ptr<const BaseLevel>> Levels;

    /// Index of the entry played at level number `levelNum` (1-based; any integer is mapped into
    /// range). -1 for an empty list.
    int IndexFor(int levelNum) const;
};

}  // namespace pw
