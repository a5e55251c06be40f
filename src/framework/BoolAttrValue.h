#pragma once
// A persisted flag, stored as an integer entry: 1 for true, 0 for false; any non-zero entry reads as true.
#include <string>

#include "framework/AttrValue.h"

namespace pw {

class BoolAttrValue : public AttrValue<BoolAttrValue, bool> {
public:
    using AttrValue::AttrValue;

private:
    friend class AttrValue<BoolAttrValue, bool>;
    static bool Load(const std::string& name, bool defaultValue);
    static void Store(const std::string& name, bool value);
};

}  // namespace pw
