#pragma once
// Vector and rotation vocabulary of the game. Conventions follow the editor the game was designed
// in: y is up, a camera looks along its local +z, Euler angles are degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    glm::vec4 vec() const { return {r, g, b, a}; }
    static Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

/// Rotation from Euler angles in degrees (z first, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of Euler).
Vector3 ToEuler(const Quaternion& q);
/// Identity rotation.
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
/// Rotation taking `from` to `to` along the shortest way, at fraction t (0..1).
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

/// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

/// Translation * rotation * scale.
Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

}  // namespace pw
