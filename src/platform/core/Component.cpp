/*
 * Keeps a component's state flags in step with its callbacks. The transitions test a flag and set
 * it before making the virtual call, so a callback that triggers the same transition again finds
 * it already done.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {

// Of the state held here the copy takes only the enabled flag: it starts without an owner and not
// yet awoken.
Component::Component(const Component& o) : Object(o), m_enabled(o.m_enabled) {}

Transform& Component::transform() const { return m_owner->transform(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_owner->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (e == m_enabled) return;
    m_enabled = e;
    Engine::NoteHierarchyChange();
    if (!m_owner || !m_owner->activeInHierarchy() || m_destroyed) return;
    if (e) {
        DoAwake();
        DoEnable();
    } else {
        DoDisable();
    }
}

void Component::DoAwake() {
    if (m_awoken || m_destroyed) return;
    m_awoken = true;
    Awake();
}

void Component::DoEnable() {
    if (m_live || m_destroyed) return;
    m_live = true;
    OnBecameLive();
    OnEnable();
}

void Component::DoDisable() {
    if (!m_live) return;
    m_live = false;
    OnBecameIdle();
    OnDisable();
}

void Component::DoDestroy() {
    if (m_destroyed) return;
    DoDisable();
    m_destroyPending = true;
    m_destroyed = true;
    // A component that never woke gets no OnDestroy.
    if (m_awoken) OnDestroy();
}

}  // namespace pw
