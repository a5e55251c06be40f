#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace pw {

Collider::~Collider() {
    // Normally OnDisable has unlinked; this covers a component freed without its callbacks.
    if (m_link.get() && Engine::Exists()) Engine::Get().physics().Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

void Collider::OnEnable() { Engine::Get().physics().Add(*this); }

void Collider::OnDisable() { Engine::Get().physics().Remove(*this); }

}  // namespace pw
