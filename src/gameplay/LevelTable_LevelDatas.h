#pragma once
// The level table loaded by the game controller at start (resource "Table/LevelTable_LevelDatas_a").
// No gameplay operation reads it; the level played always comes from AllLevels.
#include <string>
#include <vector>

namespace pw {

class LevelTable_LevelDatas {
public:
    struct Row {
        int LevelID = 0;
        bool IsNew = false;
        std::string Theme;
        std::string LevelName;
    };
    std::vector<Row> LevelDatas;
};

}  // namespace pw
