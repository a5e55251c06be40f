#include "screens/SafeArea.h"

#include <algorithm>

#include "ads/UIBanner.h"
#include "platform/core/GameObject.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pw {

void SafeArea::LateUpdate() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const SafeInsets insets = DeviceInfo::safeInsets();
    const UiCanvas canvas = Canvas::Mapping();
    // The banner is drawn from the screen's bottom edge, over the gesture bar's strip.
    const float bottom =
        std::max(UIBanner::FrameHeightPx(), static_cast<float>(insets.bottom)) / canvas.scale;
    const float top = static_cast<float>(insets.top) / canvas.scale;
    glm::vec2 min{rect->offsetMin().x, bottom}, max{rect->offsetMax().x, -top};
    if (FitHeight <= 0) {
        if (rect->offsetMin() != min) rect->SetOffsetMin(min);
        if (rect->offsetMax() != max) rect->SetOffsetMax(max);
        return;
    }
    float scale = 1;
    const float height = canvas.size.y - bottom - top;
    if (height < FitHeight && height > 0) {
        // Laid out FitHeight tall and as wide as the screen at that scale, centred on the safe
        // part, then scaled about the centre (the pivot) onto it.
        scale = height / FitHeight;
        const float centre = bottom + height * 0.5f;
        const float halfWidth = canvas.size.x * 0.5f / scale;
        min = {canvas.size.x * 0.5f - halfWidth, centre - FitHeight * 0.5f};
        max = {halfWidth - canvas.size.x * 0.5f, centre + FitHeight * 0.5f - canvas.size.y};
    } else {
        min.x = max.x = 0;
    }
    if (rect->pivot() != glm::vec2(0.5f)) rect->SetPivot({0.5f, 0.5f});
    if (rect->offsetMin() != min) rect->SetOffsetMin(min);
    if (rect->offsetMax() != max) rect->SetOffsetMax(max);
    if (transform().localScale() != Vector3(scale, scale, 1)) transform().SetLocalScale({scale, scale, 1});
}

}  // namespace pw
