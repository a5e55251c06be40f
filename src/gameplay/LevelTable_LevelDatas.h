#pragma once
// The level table loaded by the game controller at start (resource "Table/LevelTable_LevelDatas_a",
// file assets/Table/LevelTable_LevelDatas_a.json). No gameplay operation reads it; the level played
// always comes from AllLevels.
#include <memory>
#include <string>
#include <vector>

namespace pw {

struct LevelTable_LevelDatas {
    struct Row {
        int LevelID = 0;
        bool IsNew = false;
        std::string Theme;
        std::string LevelName;
    };
    std::vector<Row> LevelDatas;

    /// The table at `resourcePath` (file "<root>/<resourcePath>.json"); null, with a log line
    /// naming the file and the fault, when it is missing or broken.
    static std::shared_ptr<const LevelTable_LevelDatas> Load(const std::string& resourcePath,
                                                             const std::string& root = PACKWISE_ASSET_DIR);
    /// Reads a table from JSON text; throws AssetError ("<label>: row 2: field ...") when broken.
    static LevelTable_LevelDatas Parse(const std::string& text, const std::string& label);
};

}  // namespace pw
