#pragma once
// How the UI's reference canvas (1080 x 1920, origin top-left, y down) maps onto the window.
//
// Like a canvas scaler in "expand" mode: the uniform scale is the largest that fits the whole
// reference size in the window, and the canvas then grows along the other axis to fill the window
// exactly. So a 540 x 960 window shows a 1080 x 1920 canvas at scale 0.5, a wider 720 x 960 window a
// 1440 x 1920 canvas; nothing is cropped and anchored widgets follow the real edges.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace pw {

struct UiCanvas {
    glm::vec2 reference{1080, 1920};
    glm::vec2 size{1080, 1920};  ///< canvas units covering the whole window (>= reference on both axes)
    float scale = 1;             ///< window pixels per canvas unit

    /// The mapping for a window of `windowSize` pixels.
    static UiCanvas Fit(glm::vec2 windowSize, glm::vec2 reference = {1080, 1920}) {
        UiCanvas c;
        c.reference = reference;
        const glm::vec2 win = glm::max(windowSize, glm::vec2(1));
        c.scale = std::min(win.x / reference.x, win.y / reference.y);
        c.size = win / c.scale;
        return c;
    }
    /// A pointer position (window pixels) in canvas units.
    glm::vec2 ToCanvas(glm::vec2 windowPos) const { return windowPos / scale; }
    /// A canvas point in window pixels.
    glm::vec2 ToWindow(glm::vec2 canvasPos) const { return canvasPos * scale; }
};

}  // namespace pw
