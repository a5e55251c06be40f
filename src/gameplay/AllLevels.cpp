#include "gameplay/AllLevels.h"

namespace pw {

int AllLevels::IndexFor(int levelNum) const {
    const int n = static_cast<int>(Levels.size());
    if (n == 0) return -1;
    // Floor modulo, so level 0 or a negative number (a corrupt profile) still lands in range.
    const int i = (levelNum - 1) % n;
    return i < 0 ? i + n : i;
}

}  // namespace pw
