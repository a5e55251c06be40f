#pragma once
// The vehicle-controls catalogue, stored under "ShopControls"; like the car catalogue, without
// touching the player profile.
#include <vector>

#include "profile/ShopControlData.h"
#include "profile/ShopData.h"

namespace pw {

class ShopControls final : public ShopData {
public:
    int Count() const override { return static_cast<int>(DataList.size()); }
    static constexpr const char* Name = "ShopControls";

    /// As ShopCars::Init.
    void Init() override;
    /// Writes every entry's record under "ShopControls".
    void Save() override;
    /// Entry `idx` in use, every other not.
    void SetCurrent(int idx) override { SetCurrentEntry(idx); }
    /// The first entry in use; 0 when none is.
    int GetCurrent() { return CurrentEntry(); }
    /// The entry at GetCurrent(); the catalogue must not be empty.
    ShopControlData& GetCurrentData();
    void ResetData() {}

    std::vector<ShopControlData> DataList;

private:
    std::vector<ShopItemData*> Entries() override;
};

}  // namespace pw
