/*
 * Converts between Euler angles in degrees, quaternions and matrices. Euler and ToEuler must keep
 * the same axis order, or angles read from a rotation would not rebuild it.
 */
#include "platform/math/Math.h"

#include <cmath>

namespace pw {

Quaternion Euler(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Rounding can leave an angle just under a full turn, which would read as 360 and not 0. An
    // input of -90 gives 270.
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
}
}  // namespace

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    float x, y, z;
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At x = ±90 degrees, y and z turn about the same axis, so z is set to 0 and y takes the
        // whole turn.
        x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    Quaternion b = to;
    // q and -q are the same rotation; flipping the sign picks the shorter arc.
    if (glm::dot(from, b) < 0) b = -b;
    return glm::normalize(glm::slerp(from, b, t));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // When up is parallel to forward their cross product vanishes, so the x axis stands in:
    // looking along +y with up +y gives r = +z.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t, 1);
    return m;
}

}  // namespace pw
