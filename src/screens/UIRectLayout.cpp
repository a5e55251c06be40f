/*
 * Shifts a rect once, in Awake: a maximum offset of (0, -10) becomes (0, -54). A missing
 * RectTransform or a maximum horizontal anchor other than exactly 1 leaves the layout untouched.
 */
#include "screens/UIRectLayout.h"

#include "framework/DeviceUtil.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pw {

void UIRectLayout::Awake() {
    if (!DeviceUtil::IsIphoneXDevice()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || rt->anchorMax().x != 1) return;
    rt->SetOffsetMax(rt->offsetMax() - glm::vec2(0, kNotchOffset));
}

}  // namespace pw
