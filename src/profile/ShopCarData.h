#pragma once
// A car of the car catalogue with its colours, and a colour of a car. The colours' states are
// saved inside the car's record, in colour order.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"
#include "profile/ShopItemData.h"

namespace pw {

/// A colour a car can wear.
class ShopColourData : public ShopItemData {
public:
    Sprite Icon;
    std::shared_ptr<Material> Mat1;
};

class ShopCarData : public ShopItemData {
public:
    /// The car's state with one record per colour, in colour order.
    Save GetSave() const override;
    /// The car's own state, then the colours': record i goes to colour i (records beyond the
    /// colours are ignored) and the last colour found in use becomes the only one (colour 0 when
    /// none is). Without sub-records the colours keep their authored state.
    void Load(const Save& s) override;

    /// Colour `idx` in use, every other not.
    void SetCurrentColour(int idx);
    /// The first colour in use; 0 when none is.
    int GetCurrentColour() const;
    void ResetData() {}

    std::string Name;  ///< resource name of the car's template, under "Vehicles/"
    Sprite Icon;
    std::vector<ShopColourData> Colours;
};

}  // namespace pw
