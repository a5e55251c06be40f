#pragma once
// Marks an integer field as holding a layer mask (bit n set: layer n), for tools that list fields
// (see IFieldList). It carries no behaviour.

namespace pw {

struct LayerMaskAttribute {};

}  // namespace pw
