#pragma once
// The local A/B group of an install: drawn at every start, stored only at the first, so an install
// keeps its group for life. 0 is group A, anything else group B.
#include <optional>
#include <string>

#include "framework/IntAttrValue.h"

namespace pw {

class ABTest {
public:
    /// Reseeds the engine's shared random generator from the millisecond part of the local time,
    /// draws the group (B when the draw is 0.5 or more) and binds it to the key `name`: an install
    /// that has the key keeps its stored group, a new one stores the drawn group.
    void Init(const std::string& name);

    /// True when the stored value is 0 (false before Init).
    bool A() const { return m_value && m_value->Value() == 0; }
    /// True when the stored value is not 0 (false before Init).
    bool B() const { return m_value && m_value->Value() != 0; }

private:
    std::optional<IntAttrValue> m_value;
};

}  // namespace pw
