#include "platform/render/UiCanvas.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(UiCanvasTest, FitsTheReferenceAndExpandsAlongTheSpareAxis) {
    struct Case {
        glm::vec2 window, size;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, 0.5f},   // same aspect
        {{720, 960}, {1440, 1920}, 0.5f},   // wider: canvas grows in x
        {{540, 1200}, {1080, 2400}, 0.5f},  // taller phone: canvas grows in y
        {{1080, 1920}, {1080, 1920}, 1.0f},
    };
    for (const Case& c : cases) {
        const UiCanvas canvas = UiCanvas::Fit(c.window);
        EXPECT_FLOAT_EQ(canvas.scale, c.scale);
        EXPECT_FLOAT_EQ(canvas.size.x, c.size.x);
        EXPECT_FLOAT_EQ(canvas.size.y, c.size.y);
        EXPECT_EQ(canvas.ToCanvas(c.window), c.size);  // the window's far corner is the canvas's
    }
}

}  // namespace
}  // namespace pw
