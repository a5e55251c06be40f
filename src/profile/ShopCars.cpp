/*
 * Applies ShopData's shared catalogue steps to DataList and finds car templates by name. Init
 * reaches SetCurrent below through the base, so loading the catalogue also writes the profile's
 * skin.
 */
#include "profile/ShopCars.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "profile/Game.h"

namespace pw {

std::vector<ShopItemData*> ShopCars::Entries() { return Pointers(DataList); }

void ShopCars::Init() { InitEntries(Name); }
void ShopCars::Save() { SaveEntries(Name); }

void ShopCars::SetCurrent(int idx) {
    SetCurrentEntry(idx);
    // Stores GetCurrent() rather than idx: a position outside the list leaves no car in use, and 0
    // is stored.
    Game::User().CoinSkin.SetValue(GetCurrent());
}

int ShopCars::GetCurrent() { return CurrentEntry(); }

const GameObject* ShopCars::GetCurrentCarPrefab() { return GetCarPrefab(GetCurrent()); }

const GameObject* ShopCars::GetCarPrefab(int idx) const {
    // Also catches an empty catalogue, where GetCurrent() still answers 0.
    if (idx < 0 || idx >= Count()) {
        Log().error("shop: no car at position {} (the catalogue has {})", idx, Count());
        return nullptr;
    }
    const std::string path = "Vehicles/" + DataList[idx].Name;
    const GameObject* proto = Engine::Get().templates().Find(path);
    if (!proto) Log().error("shop: car template \"{}\" is missing", path);
    return proto;
}

bool ShopCars::IsLock(int idx) const { return idx < 0 || idx >= Count() || DataList[idx].Lock; }

}  // namespace pw
