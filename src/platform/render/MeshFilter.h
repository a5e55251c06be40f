#pragma once
// Which mesh an object shows: a procedural shape description (the "shared mesh"). A MeshRenderer on
// the same object draws it.
#include "platform/core/Component.h"
#include "platform/render/MeshData.h"

namespace pw {

class MeshFilter final : public ComponentOf<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(const MeshShape& shape) : m_mesh(shape) {}

    const MeshShape& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(const MeshShape& shape) { m_mesh = shape; }

private:
    MeshShape m_mesh;
};

}  // namespace pw
