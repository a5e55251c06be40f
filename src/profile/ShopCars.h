#pragma once
// The car catalogue, stored under "ShopCars". Choosing a car also makes its position the skin in
// use of the player profile (User.CoinSkin).
#include <vector>

#include "profile/ShopCarData.h"
#include "profile/ShopData.h"

namespace pw {

class GameObject;

class ShopCars final : public ShopData {
public:
    int Count() const override { return static_cast<int>(DataList.size()); }
    static constexpr const char* Name = "ShopCars";

    /// Loads the stored state into the cars (car 0 always unlocked), puts the last car found in use
    /// in use (car 0 when none is) and saves.
    void Init() override;
    /// Writes every car's record, its colours inside, under "ShopCars".
    void Save() override;
    /// Car `idx` in use, every other not; then User.CoinSkin = GetCurrent() (saved at once).
    void SetCurrent(int idx) override;
    /// The first car in use; 0 when none is.
    int GetCurrent();
    /// The template "Vehicles/<Name>" of the car in use, or of car `idx`; null when there is none
    /// (logged).
    const GameObject* GetCurrentCarPrefab();
    const GameObject* GetCarPrefab(int idx) const;
    /// Car `idx` is locked; true for a position outside the list.
    bool IsLock(int idx) const;
    void ResetData() {}

    std::vector<ShopCarData> DataList;

private:
    std::vector<ShopItemData*> Entries() override;
};

}  // namespace pw
