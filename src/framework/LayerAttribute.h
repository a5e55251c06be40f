#pragma once
// Marks an integer field as holding a layer (0 to 31), for tools that list fields (see IFieldList).
// It carries no behaviour.

namespace pw {

struct LayerAttribute {};

}  // namespace pw
