/*
 * Reads the ad settings and then the simulator's rules, each with its own failure path, so a fault
 * in one still lets the other be read and reported. Either fault leaves the simulated networks
 * disabled.
 */
#include "app/AdAssets.h"

#include "framework/AssetReader.h"
#include "platform/core/Log.h"

namespace pw {

AdAssets AdAssets::Load(const std::filesystem::path& assetDir, const std::filesystem::path& simFile) {
    AdAssets a;
    if (auto s = AdSettings::Load(assetDir / "ads.json")) {
        a.settings = std::make_shared<const AdSettings>(std::move(*s));
    } else {
        a.error = s.error;
        a.sim.enabled = false;  // no ids: nothing could be served anyway
        Log().error("ads: {}; the game plays on without ads", s.error);
    }
    const std::filesystem::path simPath = simFile.empty() ? assetDir / "ad_sim.json" : simFile;
    const std::string label = simFile.empty() ? "ad_sim.json" : simFile.string();
    try {
        AdSimConfig c = AdSimConfig::Parse(ReadAssetFile(simPath.string(), label), label);
        // A failed ads.json has already cleared the flag, so a well-formed simulator file cannot
        // switch the networks back on.
        c.enabled = c.enabled && a.sim.enabled;
        a.sim = std::move(c);
    } catch (const std::exception& e) {
        a.error += (a.error.empty() ? "" : "; ") + std::string(e.what());
        a.sim.enabled = false;
        Log().error("ads: {}; the game plays on without ads", e.what());
    }
    return a;
}

}  // namespace pw
