/*
 * Adds one sub-record per colour to a car's record and restores them by position, leaving a single
 * colour in use.
 */
#include "profile/ShopCarData.h"

#include <cstddef>

namespace pw {

ShopItemData::Save ShopCarData::GetSave() const {
    // The base record arrives with an engaged, empty SubSaves, so it can be dereferenced without a
    // check.
    Save s = ShopItemData::GetSave();
    for (const ShopColourData& c : Colours) s.SubSaves->push_back(c.GetSave());
    return s;
}

void ShopCarData::Load(const Save& s) {
    ShopItemData::Load(s);
    if (!s.SubSaves) return;
    int current = 0;
    for (size_t i = 0; i < s.SubSaves->size() && i < Colours.size(); ++i) {
        Colours[i].Load((*s.SubSaves)[i]);
        if (Colours[i].Used) current = static_cast<int>(i);
    }
    // If records 1 and 3 are both marked used, only colour 3 stays in use.
    SetCurrentColour(current);
}

void ShopCarData::SetCurrentColour(int idx) {
    for (size_t i = 0; i < Colours.size(); ++i) Colours[i].Used = static_cast<int>(i) == idx;
}

int ShopCarData::GetCurrentColour() const {
    for (size_t i = 0; i < Colours.size(); ++i)
        if (Colours[i].Used) return static_cast<int>(i);
    return 0;
}

}  // namespace pw
