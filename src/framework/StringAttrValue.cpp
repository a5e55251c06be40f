/*
 * Backs the persisted text with string entries in PlayerPrefs, passing key, default and value
 * through without any conversion.
 */
#include "framework/StringAttrValue.h"

#include "platform/store/PlayerPrefs.h"

namespace pw {

std::string StringAttrValue::Load(const std::string& name, const std::string& defaultValue) {
    return PlayerPrefs::GetString(name, defaultValue);
}

void StringAttrValue::Store(const std::string& name, const std::string& value) {
    PlayerPrefs::SetString(name, value);
}

}  // namespace pw
