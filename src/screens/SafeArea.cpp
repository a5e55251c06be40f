#include "screens/BannerSafeArea.h"

#include "ads/UIBanner.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace pw {

void BannerSafeArea::LateUpdate() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float inset = UIBanner::FrameHeightPx() / Canvas::Mapping().scale;
    rect->SetOffsetMin({rect->offsetMin().x, inset});
}

}  // namespace pw
