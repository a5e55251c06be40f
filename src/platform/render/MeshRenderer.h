#pragma once
// Draws the object's MeshFilter mesh with a material, at the object's world pose. Disabling the
// component (or deactivating the object) hides it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace pw {

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) : m_shared(std::move(material)) {}
    /// A copy shares the original's current material (its private copy too, if it had made one);
    /// the copy makes its own private copy on its first material() call.
    MeshRenderer(const MeshRenderer& o) : ComponentOf(o), m_shared(o.m_shared) {}

    /// The material in use; null draws plain white.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_shared; }
    /// Replaces the material in use (a later material() call copies this one).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's private material: on the first call the shared material (or a white one) is
    /// copied, so that changing the result changes only this renderer.
    Material& material();

    /// Colour to draw with: the material's colour, alpha 1 unless the material is transparent.
    Color drawColor() const;
    bool transparent() const { return m_shared && m_shared->transparent; }
    /// World-space box around the object's mesh (empty at the object's position without a MeshFilter).
    Bounds bounds() const;

private:
    std::shared_ptr<Material> m_shared;
    bool m_ownsMaterial = false;  // m_shared is this renderer's private copy
};

}  // namespace pw
