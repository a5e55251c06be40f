/*
 * Supplies the controls list to the shared catalogue steps, which do the loading, saving and
 * choosing.
 */
#include "profile/ShopControls.h"

#include <cassert>

namespace pw {

std::vector<ShopItemData*> ShopControls::Entries() { return Pointers(DataList); }

void ShopControls::Init() { InitEntries(Name); }
void ShopControls::Save() { SaveEntries(Name); }

ShopControlData& ShopControls::GetCurrentData() {
    // GetCurrent returns 0 for an empty list too, where no element 0 exists.
    assert(!DataList.empty() && "ShopControls::GetCurrentData: the catalogue has no entries");
    return DataList[GetCurrent()];
}

}  // namespace pw
