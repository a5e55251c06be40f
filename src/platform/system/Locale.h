#pragma once
// The device's region (country), as the platform reports it. On a desktop it comes from the locale
// name in LANG ("en_US.UTF-8" -> "US"), unless the app sets one (a command-line flag or a setting).
#include <string>
#include <string_view>

namespace pw {

class Locale {
public:
    /// Two upper-case letters, or empty when the device has no region ("C", "POSIX", unset LANG).
    static std::string Region();
    /// Replaces the region for the rest of the process; empty goes back to the locale's.
    static void SetRegionOverride(std::string region);
    /// The region part of a POSIX locale name: "en_US.UTF-8" and "de_DE@euro" give "DE"-style codes,
    /// names without one give empty.
    static std::string RegionOfLocaleName(std::string_view name);
    /// True for exactly two ASCII letters.
    static bool IsRegionCode(std::string_view code);
};

}  // namespace pw
