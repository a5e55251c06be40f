/*
 * Connects the integer value to integer entries in PlayerPrefs, handing key, default and value
 * through unchanged.
 */
#include "framework/IntAttrValue.h"

#include "platform/store/PlayerPrefs.h"

namespace pw {

int IntAttrValue::Load(const std::string& name, int defaultValue) {
    return PlayerPrefs::GetInt(name, defaultValue);
}

void IntAttrValue::Store(const std::string& name, int value) { PlayerPrefs::SetInt(name, value); }

}  // namespace pw
