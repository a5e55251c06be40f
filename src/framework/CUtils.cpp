/*
 * Replaces the alpha of image and sprite colours, fades canvas groups in a coroutine, and answers
 * small queries about object trees and the device. The fade alone can span several frames; the
 * other functions finish within the call. Both named fades in the header run the one Fade routine
 * here.
 */
#include "framework/CUtils.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace pw {

void CUtils::SetOpacity(Image& image, float opacity) {
    Color c = image.color();
    c.a = opacity;
    image.SetColor(c);
}

void CUtils::SetOpacity(SpriteRenderer& spriteRenderer, float opacity) {
    Color c = spriteRenderer.color();
    c.a = opacity;
    spriteRenderer.SetColor(c);
}

void CUtils::SetSpriteOpacityWithChildren(GameObject* go, float opacity) {
    if (!go) return;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) SetOpacity(*sr, opacity);
    Transform& t = go->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* sr = t.GetChild(i)->gameObject().GetComponent<SpriteRenderer>()) SetOpacity(*sr, opacity);
}

// The group can be destroyed during a wait, so it is tested again after each one, before it is
// touched. With start 0.2, target 1 and duration 0.5, an elapsed 0.25 gives 0.2 + 0.8 * 0.5 = 0.6.
// A duration of 0 or less skips the loop and sets the target without waiting.
Routine CUtils::Fade(Ref<CanvasGroup> group, float alpha, float duration) {
    if (!group) co_return;
    const float start = group->alpha();
    for (float elapsed = 0; elapsed < duration;) {
        co_await Wait::EndOfFrame();
        if (!group) co_return;
        elapsed += Time::deltaTime();
        group->SetAlpha(start + (alpha - start) * std::min(elapsed / duration, 1.0f));
    }
    group->SetAlpha(alpha);
}

std::vector<GameObject*> CUtils::GetAllObjects(GameObject& root) {
    std::vector<GameObject*> objects;
    for (Transform* t : TransformExtension::GetAllChildren(root.transform()))
        objects.push_back(&t->gameObject());
    return objects;
}

bool CUtils::IsIpad() {
    std::string_view model = DeviceInfo::deviceModel();
    // The unsigned char parameter matters: std::isspace is undefined for negative char values.
    const auto blank = [](unsigned char ch) { return std::isspace(ch) != 0; };
    while (!model.empty() && blank(model.front())) model.remove_prefix(1);
    constexpr std::string_view kIpad = "ipad";
    // std::equal reads four characters from `model`, so a shorter text must be turned away first.
    if (model.size() < kIpad.size()) return false;
    return std::equal(kIpad.begin(), kIpad.end(), model.begin(), [](char want, char got) {
        return want == std::tolower(static_cast<unsigned char>(got));
    });
}

}  // namespace pw
