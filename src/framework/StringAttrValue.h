#pragma once
// A persisted text, stored as a string entry under its key. Empty until Init.
#include <string>

#include "framework/AttrValue.h"

namespace pw {

class StringAttrValue : public AttrValue<StringAttrValue, std::string> {
public:
    using AttrValue::AttrValue;

private:
    friend class AttrValue<StringAttrValue, std::string>;
    static std::string Load(const std::string& name, const std::string& defaultValue);
    static void Store(const std::string& name, const std::string& value);
};

}  // namespace pw
