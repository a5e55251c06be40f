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
    const float scale = Canvas::Mapping().scale;
    // The banner is drawn from the screen's bottom edge, over the gesture bar's strip.
    const float bottom = std::max(UIBanner::FrameHeightPx(), static_cast<float>(insets.bottom)) / scale;
    const float top = static_cast<float>(insets.top) / scale;
    if (rect->offsetMin().y != bottom) rect->SetOffsetMin({rect->offsetMin().x, bottom});
    if (rect->offsetMax().y != -top) rect->SetOffsetMax({rect->offsetMax().x, -top});
}

}  // namespace pw
