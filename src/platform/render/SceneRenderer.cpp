#include "platform/render/SceneRenderer.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pw {

void SceneRenderer::Render(glm::ivec2 drawableSize) {
    m_drawn = 0;
    SceneView view;
    view.light = m_settings.light;
    view.fog = m_settings.fog;
    const Color fog = RenderSettings::fogColor();
    view.fog.color = {fog.r, fog.g, fog.b};
    const Camera* camera = Camera::main();
    if (!camera) {
        if (!m_warnedNoCamera) Log().warn("render: no camera in the scenes, nothing is drawn");
        m_warnedNoCamera = true;
        view.clearColor = {0, 0, 0, 1};
        m_renderer.BeginFrame(drawableSize, view);
        return;
    }
    m_warnedNoCamera = false;
    view.view = camera->viewMatrix();
    view.projection = camera->projectionMatrix();
    view.clearColor = camera->backgroundColor().vec();
    m_renderer.BeginFrame(drawableSize, view);
    for (Scene* scene : Engine::Get().scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) DrawTree(*root);
}

void SceneRenderer::DrawTree(const GameObject& go) {
    if (!go.activeSelf()) return;  // hides the whole subtree
    if (const MeshRenderer* r = go.GetComponent<MeshRenderer>(); r && r->enabled())
        if (const MeshFilter* f = go.GetComponent<MeshFilter>()) {
            m_renderer.DrawMesh(f->sharedMesh(), go.transform().localToWorldMatrix(), r->drawColor().vec());
            ++m_drawn;
        }
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) DrawTree(t.GetChild(i)->gameObject());
}

}  // namespace pw
