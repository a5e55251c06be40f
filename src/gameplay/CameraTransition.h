#pragma once
// Blends a second camera's picture into the main one through a two-pass material. The second
// camera renders into a texture made on first use, which the material reads as "_SecondTex".
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/RenderTexture.h"

namespace pw {

class Camera;
struct Material;

class CameraTransition : public BehaviourOf<CameraTransition> {
public:
    std::shared_ptr<RenderTexture> renderTexture;  ///< the second camera's target, made on first use
    std::shared_ptr<Material> material;            ///< the blend (pass 0 gamma, pass 1 linear)
    Ref<Camera> SecondCamera;

    /// Name under which the material reads the second camera's picture.
    static constexpr const char* kSecondTex = "_SecondTex";

    void RemapRefs(const CloneMap& map) override;

    /// After the camera rendered `source`: copies it to `destination` through the material. False
    /// (and the picture is not passed on) when the material or the second camera is missing.
    bool OnRenderImage(const RenderTexture& source, RenderTexture& destination);

    /// Shader pass of the latest copy (-1 before the first).
    int lastPass() const { return m_lastPass; }

private:
    int m_lastPass = -1;
};

}  // namespace pw
