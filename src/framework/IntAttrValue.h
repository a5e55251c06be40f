#pragma once
// A persisted 32-bit integer, stored as an integer entry under its key.
#include <string>

#include "framework/AttrValue.h"

namespace pw {

class IntAttrValue : public AttrValue<IntAttrValue, int> {
public:
    using AttrValue::AttrValue;

private:
    friend class AttrValue<IntAttrValue, int>;
    static int Load(const std::string& name, int defaultValue);
    static void Store(const std::string& name, int value);
};

}  // namespace pw
