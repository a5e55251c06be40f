/*
 * Maps a flag to an integer entry in PlayerPrefs, as the load and store steps behind AttrValue.
 */
#include "framework/BoolAttrValue.h"

#include "platform/store/PlayerPrefs.h"

namespace pw {

bool BoolAttrValue::Load(const std::string& name, bool defaultValue) {
    return PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) != 0;
}

void BoolAttrValue::Store(const std::string& name, bool value) { PlayerPrefs::SetInt(name, value ? 1 : 0); }

}  // namespace pw
