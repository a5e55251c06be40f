/*
 * Shows an object for a limited time, shakes it sideways, and leaves a fading copy behind when it
 * hides. Show notes whether the object was inactive and restarts the hide timer; Answer uses that
 * note, so it belongs after Show, once the object is in position. Hide goes through FadeEcho,
 * which makes the copy on first use, keeps it in m_echo for later, and leaves OnDestroy to remove
 * it.
 */
#include "gameplay/WrongObject.h"

#include <cmath>
#include <numbers>

#include "device/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"
#include "platform/render/MeshRenderer.h"

namespace pw {

void WrongObject::RemapRefs(const CloneMap& map) {
    map.Remap(m_echo);
    for (auto& r : m_echoRenderers) map.Remap(r);
}

void WrongObject::OnDestroy() {
    if (GameObject* e = m_echo.get(); e && !e->destroyPending()) Destroy(e);
}

void WrongObject::Show(float dura) {
    Dura = dura;
    m_appeared = !gameObject().activeSelf();
    gameObject().SetActive(true);
    // Drops the earlier timer, which would otherwise hide the object before the new duration is
    // over.
    CancelInvoke("Hide");
    Invoke("Hide", Dura, [this] { Hide(); });
}

void WrongObject::Hide() {
    if (gameObject().activeSelf()) FadeEcho();
    gameObject().SetActive(false);
}

void WrongObject::Answer() {
    Transform& t = transform();
    const Vector3 at = t.localPosition();
    const bool moved = glm::length(at - m_shakeBase) > 1e-4f;
    if (m_appeared && AudioManager::Instance) AudioManager::Instance->PlaySound("NoFit", kNoFitVolume);
    // An object that was already showing shakes again only if it is more than 0.0001 from the base
    // of its last shake, and then without the sound.
    if (!m_appeared && !moved) return;
    m_appeared = false;
    m_shakeBase = at;
    m_shaking = true;
    // Two shakes at once would both write the local position.
    Tween::Kill(this);
    // A head-shake along the parent's x that dies away: a few swings, ending where it started.
    Ref<WrongObject> self(this);
    Tween::Float([] { return 0.0f; },
                 [self](float k) {
                     if (WrongObject* w = self.get()) {
                         // k runs from 0 to 1, which makes four full swings. At k = 1/16 the sine
                         // is 1 and the offset is 0.9375 of kShakeWidth; at k = 1 the factor 1 - k
                         // brings it to 0.
                         const float swing =
                             std::sin(k * 8 * std::numbers::pi_v<float>) * (1 - k) * kShakeWidth;
                         w->transform().SetLocalPosition(w->m_shakeBase + Vector3(swing, 0, 0));
                     }
                 },
                 1, kShakeSeconds, this)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (WrongObject* w = self.get()) w->m_shaking = false;
        });
}

void WrongObject::FadeEcho() {
    Transform* parent = transform().parent();
    GameObject* echo = m_echo.get();
    if (!echo) {
        echo = Instantiate(gameObject(), parent);
        // The copy is only a picture, so it loses its own WrongObject at once and cannot time,
        // shake or echo anything itself.
        if (auto* copied = echo->GetComponent<WrongObject>()) DestroyImmediate(copied);
        echo->SetName(gameObject().name() + " (fading)");
        std::vector<MeshRenderer*> renderers;
        echo->GetComponentsInChildren<MeshRenderer>(renderers, true);
        m_echoRenderers.assign(renderers.begin(), renderers.end());
        // Alphas are read once, before a fade writes to the copy's materials; reading them on
        // reuse could pick up a faded value.
        m_echoAlphas.clear();
        for (MeshRenderer* mr : renderers)
            m_echoAlphas.push_back(mr->sharedMaterial() ? mr->sharedMaterial()->color.a : 1);
        m_echo = echo;
    } else if (echo->transform().parent() != parent) {
        echo->transform().SetParent(parent, false);
    }
    Transform& e = echo->transform();
    // In mid-shake the object is off its place, so the copy takes the resting position instead.
    e.SetLocalPosition(m_shaking ? m_shakeBase : transform().localPosition());
    e.SetLocalRotation(transform().localRotation());
    e.SetLocalScale(transform().localScale());
    echo->SetActive(true);
    // Each copy renderer fades from the ghost material's alpha to nothing.
    Tween::Kill(echo);
    Ref<GameObject> held(echo);
    // The tween holds its own lists, so it can finish without this object. An alpha of 0.5 is 0.2
    // when k has dropped to 0.4.
    std::vector<Ref<MeshRenderer>> renderers = m_echoRenderers;
    std::vector<float> alphas = m_echoAlphas;
    Tween::Float([] { return 1.0f; },
                 [renderers, alphas](float k) {
                     for (size_t i = 0; i < renderers.size(); ++i)
                         if (MeshRenderer* mr = renderers[i].get()) {
                             Material& m = mr->material();
                             m.transparent = true;
                             m.color.a = alphas[i] * k;
                         }
                 },
                 0, kFadeSeconds, echo)
        .SetEase(Ease::OutQuad)
        .OnComplete([held] {
            if (GameObject* g = held.get()) g->SetActive(false);
        });
}

}  // namespace pw
