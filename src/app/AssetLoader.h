#pragma once
// Reads the game's data files under assets/ (format: docs/levels.md):
//   config.json                         the tuning record (GameConfig)
//   templates.json                      shipped templates: goods, boxes, baskets, level pieces, themes
//   levels.json                         the level list (may define templates of its own)
//   Table/LevelTable_LevelDatas_a.json  the level table
// Templates become prototype trees in Engine::Get().templates(), under their names.
//
// Every load is all or nothing: a broken file changes nothing (no template is registered or
// replaced) and yields one message naming the file, the entry and the field, e.g.
//   levels.json: level 3, box 0: field "sizeX" must be an integer in [1, 16]
// The message is also logged with the prefix "assets:".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AdAssets.h"
#include "gameplay/AllLevels.h"
#include "gameplay/GameConfig.h"
#include "gameplay/LevelTable_LevelDatas.h"
#include "platform/core/Result.h"

namespace pw {

class Templates;

/// Everything the game scene needs at start.
struct GameAssets {
    GameConfig config;
    std::shared_ptr<const AllLevels> levels;
    std::shared_ptr<const LevelTable_LevelDatas> levelTable;
    /// The ad networks' settings and simulator (loaded beside the game files, see AdAssets.h).
    AdAssets ads;
};

/// What the level tools (checker, generator, report) read.
struct ToolAssets {
    GameConfig config;
    std::shared_ptr<const AllLevels> levels;
};

class AssetLoader {
public:
    /// Reads files under `dir` (default: the build's assets folder).
    explicit AssetLoader(std::filesystem::path dir = DefaultDir());
    static std::filesystem::path DefaultDir();
    const std::filesystem::path& dir() const { return m_dir; }

    /// config.json, templates.json, levels.json and the level table, in this order; stops at the
    /// first broken file. Templates go to the current engine's registry.
    /// The tuning record, the templates, the level list (`levelsFile`, or the shipped one when empty)
    /// and the level table.
    Result<GameAssets> LoadGame(const std::filesystem::path& levelsFile = {}) const;

    /// The tuning record, the templates and the level list (`levelsFile`, or the shipped one when
    /// empty), without the level table.
    Result<ToolAssets> LoadForTools(const std::filesystem::path& levelsFile = {}) const;

    Result<GameConfig> LoadConfig(const std::string& file = "config.json") const;
    /// Registers every template of the file; the value is how many were registered.
    Result<int> LoadTemplates(const std::string& file = "templates.json") const;
    Result<std::shared_ptr<const AllLevels>> LoadLevels(const std::string& file = "levels.json") const;
    /// The level table at a resource path such as "Table/LevelTable_LevelDatas_a" (file
    /// "<path>.json").
    Result<std::shared_ptr<const LevelTable_LevelDatas>> LoadLevelTable(
        const std::string& resourcePath) const;

    // The same from text, for tests and tools; `label` names the file in messages.
    static Result<GameConfig> ParseConfig(const std::string& text, const std::string& label);
    static Result<int> ParseTemplates(const std::string& text, const std::string& label, Templates& registry);
    static Result<std::shared_ptr<const AllLevels>> ParseLevels(const std::string& text,
                                                                const std::string& label,
                                                                Templates& registry);
    static Result<std::shared_ptr<const LevelTable_LevelDatas>> ParseLevelTable(const std::string& text,
                                                                                const std::string& label);

private:
    std::filesystem::path m_dir;
};

}  // namespace pw
