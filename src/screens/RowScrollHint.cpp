/*
 * Projects the basket row onto the screen every frame and shows an arrow at a side the row runs
 * past. LateUpdate gathers the leftmost and rightmost screen x over the baskets' band ends,
 * converts the row's height to HUD units and leaves each arrow to Show.
 */
#include "screens/RowScrollHint.h"

#include <algorithm>

#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/GamePlay.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pw {

namespace {

// Active state and height are written only when they differ, so a still row leaves the arrows
// untouched from frame to frame.
void Show(RectTransform* arrow, bool show, float y) {
    if (!arrow) return;
    GameObject& go = arrow->gameObject();
    if (go.activeSelf() != show) go.SetActive(show);
    if (show && arrow->anchoredPosition().y != y)
        arrow->SetAnchoredPosition({arrow->anchoredPosition().x, y});
}

}  // namespace

void RowScrollHint::RemapRefs(const CloneMap& map) {
    map.Remap(Left);
    map.Remap(Right);
}

void RowScrollHint::LateUpdate() {
    const Camera* cam = Camera::main();
    const BasketManager* row = BasketManager::Instance;
    const bool playing = GamePlay::Instance && GamePlay::Instance->IsGameState();
    // These start values survive when nothing is projected, and then neither arrow's test below
    // holds, so both hide.
    float minX = 1e9f, maxX = -1e9f, rowY = 0;
    if (cam && row && playing) {
        // A basket's band is BasketMargin wide along world z (screen right is world -z).
        const float half = std::abs(GamePlay::Config().BasketMargin) * 0.5f;
        for (const Ref<BasketController>& b : row->BasketControllers) {
            if (!b) continue;
            const Vector3 p = b->transform().position();
            for (const float dz : {-half, half}) {
                const Vector3 s = cam->WorldToScreenPoint(p + Vector3(0, 0, dz));
                if (s.z <= 0) continue;  // behind the camera
                minX = std::min(minX, s.x);
                maxX = std::max(maxX, s.x);
                rowY = s.y;
            }
        }
    }
    const float width = cam ? cam->pixelSize().x : 0;
    const float screenH = cam ? cam->pixelSize().y : 0;
    // Anchored to the HUD's bottom edge, which sits above the banner and the bottom inset.
    const RectTransform* hud = GetComponent<RectTransform>();
    // Screen y is measured from the top, so it is flipped: with height 1920, row at 1500, scale 1
    // and HUD offset 100, y is 420 - 100 = 320.
    const float y = (screenH - rowY) / Canvas::Mapping().scale - (hud ? hud->offsetMin().y : 0);
    Show(Left.get(), minX < width && minX < 0, y);
    Show(Right.get(), maxX > 0 && maxX > width, y);
}

}  // namespace pw
