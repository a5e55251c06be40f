#pragma once
// The outside services' settings kept in the data folder, in `services.json` (docs/ads.md):
//   { "remote_config": "https://example.com/packwise.json", "country": "tr" }
// Both are optional; command-line flags override them. A broken file is reported and ignored.
#include <filesystem>
#include <string>

namespace pw {

struct ServiceSettings {
    /// Where remote values come from: an http(s) URL, a file path, "shipped", or empty (shipped).
    std::string remoteConfig;
    /// The device country as two letters; empty: from the locale.
    std::string country;

    static constexpr const char* kFileName = "services.json";
    /// Reads `file`; a missing file gives empty settings, a broken one logs an error naming the fault
    /// and gives what could be read.
    static ServiceSettings Load(const std::filesystem::path& file);
};

}  // namespace pw
