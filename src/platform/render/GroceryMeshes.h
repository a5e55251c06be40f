#pragma once
// The grocery shapes (apple, can, egg carton, pizza box...): each one merged mesh, centred in its
// shape's size, in the material's colour with details of their own (stems, labels, prints).
#include "platform/render/MeshBuilder.h"

namespace pw {

/// True for the kinds BuildGrocery draws (the Carton among them).
bool IsGrocery(MeshShape::Kind kind);
/// Appends the grocery `shape` (IsGrocery) to `b`, segments kept in 3..128.
void BuildGrocery(MeshBuilder& b, const MeshShape& shape);

}  // namespace pw
