#pragma once
// The root of a UI tree and the scaling of the 1080 x 1920 reference canvas to the screen.
//
// Scaling ("expand", as the renderer's UiCanvas): the uniform scale is the largest at which the whole
// reference fits the screen (min(w / 1080, h / 1920)); the canvas then grows along the other axis to
// cover the screen exactly. A 1080 x 2340 phone gets a 1080 x 2340 canvas at scale 1, a 1536 x 2048
// tablet a 1440 x 1920 canvas at scale 1.0667. Nothing is cropped; widgets anchored to an edge follow
// that edge, and centred widgets keep their reference size.
//
// A Canvas sits on a root object of a scene (kept-alive objects included). Root canvases paint in
// ascending `sortingOrder`, equal orders in scene and root order; inside a canvas, objects paint
// depth first in child order, so later siblings and later canvases are on top. A Canvas component
// on a nested object has no effect.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/UiCanvas.h"
#include "platform/ui/RectTransform.h"

namespace pw {

class Graphic;

/// One graphic met by Canvas::Walk with the state accumulated down its parent chain. Valid only
/// during the call.
struct UIGraphicVisit {
    const Graphic* graphic = nullptr;
    UILayout layout;             ///< the graphic's object, laid out
    float alpha = 1;             ///< product of the enclosing canvas groups' alphas
    bool interactable = true;    ///< every enclosing canvas group is interactable
    bool blocksRaycasts = true;  ///< every enclosing canvas group blocks raycasts
};

class Canvas final : public ComponentOf<Canvas> {
public:
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int o) { m_sortingOrder = o; }

    /// The mapping of the reference canvas onto the current screen (Input::screenSize).
    static UiCanvas Mapping();
    /// Active, enabled root canvases of every live scene, bottom first.
    static void CollectRoots(std::vector<Canvas*>& out);
    /// Visits every enabled graphic of every active canvas in paint order (bottom first). The
    /// visitor must not add, remove or re-parent objects.
    static void Walk(const std::function<void(const UIGraphicVisit&)>& visit);

private:
    int m_sortingOrder = 0;
};

}  // namespace pw
