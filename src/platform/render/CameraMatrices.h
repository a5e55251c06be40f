#pragma once
// The camera convention shared by the renderer and the camera component. The game's world is
// left-handed: a camera looks along its local +z, +x is screen right, +y screen up. GL looks along
// -z, so the projection mirrors z; that mirror also flips triangle winding, which the renderer
// accounts for when culling.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

namespace pw {

/// World-to-view matrix of a camera whose world matrix (position, rotation, no scale) is `cameraWorld`.
inline glm::mat4 CameraViewMatrix(const glm::mat4& cameraWorld) { return glm::inverse(cameraWorld); }

/// Perspective projection for that view: `fovYDegrees` is the vertical field of view.
inline glm::mat4 CameraProjectionMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane) *
           glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
}

}  // namespace pw
