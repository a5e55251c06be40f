/*
 * Makes a star pop: it swells and settles while small glints fly out around it and fade. Of finds
 * or adds the component on a star, and the first Pop creates the glints, which later pops use
 * again. Each Pop stops what is still running and resets the start values, so it can be called
 * again in the middle of an effect.
 */
#include "screens/StarPop.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "screens/UIStyle.h"

namespace pw {

// Reusing the component that is already there keeps one set of glints per star.
StarPop& StarPop::Of(Image& star) {
    if (auto* pop = star.GetComponent<StarPop>()) return *pop;
    return *star.gameObject().AddComponent<StarPop>();
}

void StarPop::RemapRefs(const CloneMap& map) {
    for (auto& g : m_glints) map.Remap(g);
}

void StarPop::MakeGlints() {
    UIBuilder star(&gameObject());
    for (int i = 0; i < kGlints; ++i) {
        UIBuilder glint = star.Child("Glint")
                              .At({0.5f, 0.5f}, {0, 0}, {26, 26})
                              .Image(UIStyle::White, Sprite::Shape(UIShape::Star, UIStyle::Gold))
                              .Raycast(false)
                              .Active(false);
        m_glints.emplace_back(glint.image());
    }
}

void StarPop::Pop() {
    ++m_pops;
    Transform& t = transform();
    Tween::Kill(&t);
    // A pop can interrupt an earlier one, so the scale goes back to 1 before it grows again.
    t.SetLocalScale({1, 1, 1});
    Sequence::Create()
        .Append(Tween::Scale(t, kPunchScale, kPunchSeconds).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(t, 1.0f, kSettleSeconds).SetEase(Ease::OutBack))
        .SetLink(&gameObject());

    if (m_glints.empty()) MakeGlints();
    for (size_t i = 0; i < m_glints.size(); ++i) {
        Image* glint = m_glints[i].get();
        if (!glint) continue;
        auto* rect = glint->GetComponent<RectTransform>();
        // Spreads the glints evenly round a circle, turned by 0.3 radians. With six glints, number
        // 0 would fly at 0.3 and number 1 at about 1.35.
        const float a = 2 * std::numbers::pi_v<float> * float(i) / float(m_glints.size()) + 0.3f;
        // The fade runs on the image and the flight on its rect, so each is stopped on its own
        // target.
        Tween::Kill(glint);
        if (rect) {
            Tween::Kill(rect);
            rect->SetAnchoredPosition({0, 0});
            Tween::AnchorPos(*rect, Vector2(std::cos(a), std::sin(a)) * kGlintReach, kGlintSeconds)
                .SetEase(Ease::OutCubic);
        }
        Color c = glint->color();
        // The previous fade ended at alpha 0; without this reset a reused glint would stay
        // invisible.
        c.a = 1;
        glint->SetColor(c);
        glint->gameObject().SetActive(true);
        // The callback runs after the fade, so it checks through this reference that the glint
        // still exists.
        Ref<Image> held(glint);
        Tween::Fade(*glint, 0, kGlintSeconds).SetEase(Ease::InQuad).OnComplete([held] {
            if (Image* g = held.get()) g->gameObject().SetActive(false);
        });
    }
}

}  // namespace pw
