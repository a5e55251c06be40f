/*
 * Reads the optional settings file into a ServiceSettings, starting from empty values and
 * overwriting only what proves usable. A file that fails to parse or is not an object yields the
 * empty settings; past that point a bad member costs only itself and the loop goes on. Faults go
 * to the log, not to the caller.
 */
#include "app/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"
#include "platform/system/Locale.h"

namespace pw {

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings s;
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // counts as a missing file.
    if (!std::filesystem::exists(file, ec)) return s;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const Result<nlohmann::ordered_json> parsed = TryParseJson(text.str(), file.string());
    if (!parsed) {
        Log().error("settings: {}; ignoring it", parsed.error);
        return s;
    }
    const nlohmann::ordered_json& j = *parsed;
    if (!j.is_object()) {
        Log().error("settings: {} is a JSON {}, not an object; ignoring it", file.string(), j.type_name());
        return s;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key != "remote_config" && key != "country") {
            Log().warn("settings: {}: unknown member \"{}\" ignored", file.string(), key);
            continue;
        }
        if (!it->is_string()) {
            Log().error("settings: {}: \"{}\" must be a string, not a JSON {}; ignoring it", file.string(),
                        key, it->type_name());
            continue;
        }
        const std::string v = it->get<std::string>();
        if (key == "remote_config") {
            s.remoteConfig = v;
        } else if (!v.empty() && !Locale::IsRegionCode(v)) {
            Log().error(
                "settings: {}: \"country\" must be two letters (like \"tr\"), not \"{}\"; ignoring it",
                file.string(), v);
        } else {
            // An empty text lands here too, skipping the region check, since empty is a valid way
            // to leave the country unset.
            s.country = v;
        }
    }
    return s;
}

}  // namespace pw
