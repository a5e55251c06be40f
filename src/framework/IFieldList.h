#pragma once
// C++ has no reflection, so a component that wants tools to see its fields lists them itself. An
// implementer appends its own fields, then calls its base type's ListFields (when the base lists
// fields too), so the list runs from the most derived type up the chain.
#include <string>
#include <vector>

namespace pw {

struct FieldInfo {
    std::string name;           ///< as declared ("Delay")
    std::string type;           ///< as declared ("float")
    std::string declaringType;  ///< the class that declares it ("AutoDesactive")
    bool isStatic = false;      ///< a class-level field
};

class IFieldList {
public:
    virtual ~IFieldList() = default;
    /// Appends this type's fields, public or not, instance or class-level, then those of its bases.
    virtual void ListFields(std::vector<FieldInfo>& out) const = 0;
};

}  // namespace pw
