#pragma once

namespace pw {

/// Block size of a good, in cells: along the grid's X (box width), Y (box depth) and Z (layers).
struct ObjectData {
    int XSize = 1;
    int YSize = 1;
    int ZSize = 1;
    int gridCount = 0;  ///< not read by the game
};

}  // namespace pw
