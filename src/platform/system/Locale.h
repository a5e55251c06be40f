#pragma once
// The device's region (country), as the platform reports it. On a desktop it comes from the locale
// name in LANG ("en_US.UTF-8" -> "US"), unless the game sets one (a command-line flag or a setting):
// that choice is its engine's, so two games in one process may be in two countries.
#include <string>
#include <string_view>

namespace pw {

class Locale {
public:
    /// Two upper-case letters, or empty when the device has no region ("C", "POSIX", unset LANG):
    /// the current engine's choice, else the locale's.
    static std::string Region();
    /// Chooses the current engine's region; empty goes back to the locale's. A caller bug with no
    /// engine current.
    static void SetRegionOverride(std::string region);
    /// The region part of a POSIX locale name: "en_US.UTF-8" and "de_DE@euro" give "DE"-style codes,
    /// names without one give empty.
    static std::string RegionOfLocaleName(std::string_view name);
    /// True for exactly two ASCII letters.
    static bool IsRegionCode(std::string_view code);
};

}  // namespace pw
