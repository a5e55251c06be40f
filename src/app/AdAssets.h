#pragma once
// The ad layer's two files: the build's account settings (ads.json) and how the simulated networks
// serve (ad_sim.json, or the file of --ad-sim). Neither stops the game: a broken file is named in
// the log with its field, and the game plays on without ads (no ids, networks that serve nothing).
#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdSettings.h"
#include "platform/sdk/AdNetworkSim.h"

namespace pw {

struct AdAssets {
    std::shared_ptr<const AdSettings> settings = std::make_shared<const AdSettings>();
    AdSimConfig sim = AdSimConfig::Defaults();
    /// The faults met while loading, one per broken file (empty when both read).
    std::string error;

    /// Reads `assetDir`/ads.json and `simFile` (empty: `assetDir`/ad_sim.json).
    static AdAssets Load(const std::filesystem::path& assetDir, const std::filesystem::path& simFile);
};

}  // namespace pw
