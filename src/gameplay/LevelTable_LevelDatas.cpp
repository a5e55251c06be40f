/*
 * Turns a JSON level table into rows. Load reads the file and passes its text to Parse; an
 * AssetError from either step becomes a log line and a null result, while code calling Parse
 * directly gets the exception itself.
 */
#include "gameplay/LevelTable_LevelDatas.h"

#include "framework/AssetReader.h"
#include "platform/core/Log.h"

namespace pw {

LevelTable_LevelDatas LevelTable_LevelDatas::Parse(const std::string& text, const std::string& label) {
    const auto j = ParseAssetJson(text, label);
    AssetReader r(j, label);
    LevelTable_LevelDatas table;
    const auto& rows = r.Array("LevelDatas", true);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each row has its own reader, labelled with its zero-based index, so a fault in the third
        // row is reported under row 2.
        AssetReader row(rows[i], label + ": row " + std::to_string(i));
        Row v;
        row.Read("LevelID", v.LevelID, {}, true);
        row.Read("IsNew", v.IsNew);
        row.Read("Theme", v.Theme);
        row.Read("LevelName", v.LevelName);
        row.Finish();
        table.LevelDatas.push_back(std::move(v));
    }
    r.Finish();
    return table;
}

std::shared_ptr<const LevelTable_LevelDatas> LevelTable_LevelDatas::Load(const std::string& resourcePath,
                                                                         const std::string& root) {
    const std::string label = resourcePath + ".json";
    try {
        return std::make_shared<const LevelTable_LevelDatas>(
            Parse(ReadAssetFile(root + "/" + label, label), label));
    } catch (const AssetError& e) {
        Log().error("assets: {}", e.what());
        return nullptr;
    }
}

}  // namespace pw
