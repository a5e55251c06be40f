/*
 * Handles which material a renderer draws with and how large its mesh is in the world. One pointer
 * holds either a shared material or a private copy, and the flag beside it tells which.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace pw {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_shared = std::move(material);
    // Without this, the next material() call would hand out the new shared material for editing
    // instead of a copy.
    m_ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!m_ownsMaterial) {
        auto own = std::make_shared<Material>(m_shared ? *m_shared : Material{});
        if (!own->name.empty()) own->name += " (Instance)";
        m_shared = std::move(own);
        m_ownsMaterial = true;
    }
    return *m_shared;
}

Color MeshRenderer::drawColor() const {
    Color c = m_shared ? m_shared->color : Color{};
    if (!transparent()) c.a = 1;
    return c;
}

Bounds MeshRenderer::bounds() const {
    const Matrix4 world = transform().localToWorldMatrix();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return {Vector3(world[3]), Vector3(0)};
    // Every shape is centred in its size, so its box's corners bound it.
    const Vector3 half = filter->sharedMesh().size * 0.5f;
    Vector3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z signs: i = 5 gives (+x, -y, +z).
        const Vector3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        const Vector3 p = Vector3(world * Vector4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace pw
