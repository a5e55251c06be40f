#include "platform/core/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/CameraMatrices.h"

namespace pw {

namespace {

// Depth-first search of the active objects of every scene for a live camera; `tagged` limits it to
// objects tagged "MainCamera" (a cheap string check before any component look-up).
Camera* FindCamera(const GameObject& go, bool tagged) {
    if (!go.activeInHierarchy()) return nullptr;
    if (!tagged || go.tag() == "MainCamera")
        if (Camera* c = go.GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Camera* c = FindCamera(t.GetChild(i)->gameObject(), tagged)) return c;
    return nullptr;
}

// Runs on every touch and drag, so it walks the scenes without building lists.
Camera* FindCamera(bool tagged) {
    Camera* found = nullptr;
    Engine::Get().scenes().ForEachScene([&](Scene& s) {
        for (auto& root : s.roots()) {
            if (found) return;
            found = FindCamera(*root, tagged);
        }
    });
    return found;
}

}  // namespace

Camera* Camera::main() {
    if (Camera* c = FindCamera(true)) return c;
    return FindCamera(false);
}

Vector2 Camera::pixelSize() const { return Vector2(Engine::Get().input().screenSize()); }

float Camera::aspect() const {
    const Vector2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::effectiveFieldOfView() const {
    const float a = aspect();
    float widen = std::max(m_viewMargin, 1e-3f);
    if (m_fitAspect > 0 && a < m_fitAspect) widen *= m_fitAspect / a;
    if (widen == 1) return m_fieldOfView;
    const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f) * widen;
    return std::min(glm::degrees(2 * std::atan(tanHalf)), 150.0f);
}

float Camera::LiftNdc() const { return aspect() > 1 ? 2 * m_landscapeLift : 0; }

float Camera::TanHalfFov(float a) const {
    TanHalf& c = m_tanHalf;
    if (c.fieldOfView != m_fieldOfView || c.aspect != a || c.viewMargin != m_viewMargin ||
        c.fitAspect != m_fitAspect)
        c = {m_fieldOfView, a, m_viewMargin, m_fitAspect,
             std::tan(glm::radians(effectiveFieldOfView()) * 0.5f)};
    return c.value;
}

Vector3 Camera::ViewPoint(const Vector2& screen, float depth) const {
    const Vector2 size = pixelSize();
    const float a = aspect();
    const float tanHalf = TanHalfFov(a);
    // Normalised device coordinates: x right, y up, both -1..1 across the screen.
    const float nx = size.x > 0 ? 2 * screen.x / size.x - 1 : 0;
    const float ny = (size.y > 0 ? 1 - 2 * screen.y / size.y : 0) - LiftNdc();
    return {nx * tanHalf * a * depth, ny * tanHalf * depth, depth};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Transform& t = transform();
    const Quaternion rot = t.rotation();
    const Vector3 onNear = ViewPoint(screen, m_near);
    return {t.position() + rot * onNear, glm::normalize(rot * onNear)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 v = glm::inverse(t.rotation()) * (world - t.position());
    const Vector2 size = pixelSize();
    const float a = aspect();
    const float tanHalf = TanHalfFov(a);
    // At zero depth the point has no pixel; divide by a tiny depth rather than by zero.
    const float z = std::abs(v.z) > 1e-7f ? v.z : 1e-7f;
    const float nx = v.x / (z * tanHalf * a);
    const float ny = v.y / (z * tanHalf) + LiftNdc();
    return {(nx + 1) * 0.5f * size.x, (1 - ny) * 0.5f * size.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewPoint(Vector2(screen), screen.z);
}

Matrix4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return CameraViewMatrix(TRS(t.position(), t.rotation(), Vector3(1)));
}

Matrix4 Camera::projectionMatrix() const {
    // The lift moves clip-space y by a share of w: a shift of the picture, not of the view.
    Matrix4 lift(1);
    lift[3][1] = LiftNdc();
    return lift * CameraProjectionMatrix(effectiveFieldOfView(), aspect(), m_near, m_far);
}

}  // namespace pw
