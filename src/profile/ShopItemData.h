#pragma once
// One entry of a shop catalogue: the state that is saved (in use, locked, videos watched) beside
// what the catalogue's author sets (how the entry is unlocked and its price). Only the state is
// stored; prices, names and pictures stay assets.
#include <optional>
#include <vector>

namespace pw {

class ShopItemData {
public:
    /// The stored state of one entry (and of its sub-entries, such as a car's colours).
    struct Save {
        int Index = 0;
        bool Used = false;
        bool Lock = false;
        int VideoWatched = 0;
        /// Records of the sub-entries; absent (not just empty) when the stored text had none.
        std::optional<std::vector<Save>> SubSaves = std::vector<Save>{};
        bool operator==(const Save&) const = default;
    };

    virtual ~ShopItemData() = default;

    /// The entry's state, without sub-entries.
    virtual Save GetSave() const;
    /// Takes Used, Lock and VideoWatched from `s`; Index stays as the catalogue set it.
    virtual void Load(const Save& s);

    int Index = 0;            ///< position in the catalogue, set by the catalogue's Init
    bool Used = false;        ///< the entry in use
    bool Lock = true;         ///< still locked
    bool WatchVideo = false;  ///< authored: unlocked by watching videos
    int VideoCount = 1;       ///< authored: videos needed
    int Coin = 0;             ///< authored: price in coins
    int VideoWatched = 0;     ///< videos watched so far
};

}  // namespace pw
