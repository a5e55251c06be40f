/*
 * Feeds raw SDL events to a real window and checks what it makes of them: pointer events, the
 * close flag and the background flag, plus the pixels its colour fill leaves in GL. The tests push
 * events into SDL's process-wide queue, then Poll lets the window read that queue and hands back
 * the pointer events, so state is checked after a poll. The fixture makes a new window for each
 * test and skips the test where no GL window can be had.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <cstdlib>
#include <vector>

#include "platform/render/GlDriverPin.h"

namespace pw {
namespace {

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver the environment already names; offscreen is only the
        // fallback for machines without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::Create({.size = {200, 400}, .hidden = true, .vsync = false});
        if (!window) GTEST_SKIP() << "no GL window available";
        PinGlDriver();
        // Events already queued by the time the window is up are thrown away here, as the tests
        // count exactly what they pushed.
        std::vector<PointerEvent> drain;
        window->PollEvents(drain);
    }

    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // x and y are fractions of the window, as SDL reports touches, not pixels: (0.5, 0.25) in the
    // 200 by 400 window must come out as (100, 100).
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    std::vector<PointerEvent> Poll() {
        std::vector<PointerEvent> out;
        window->PollEvents(out);
        return out;
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, MouseIsPointerZeroAndOnlyDragsWhilePressed) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering is not a pointer event
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 15, 25);
    Mouse(SDL_MOUSEBUTTONUP, 16, 26);
    Mouse(SDL_MOUSEMOTION, 30, 30);
    // Five events went in and three come out: the motions before the press and after the release
    // are dropped.
    const auto ev = Poll();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, PointerEvent::Down);
    EXPECT_EQ(ev[1].type, PointerEvent::Drag);
    EXPECT_EQ(ev[2].type, PointerEvent::Up);
    for (const auto& e : ev) EXPECT_EQ(e.pointerId, 0);
    EXPECT_EQ(ev[0].pos, glm::vec2(10, 20));
    EXPECT_EQ(ev[2].pos, glm::vec2(16, 26));
}

TEST_F(WindowTest, FingersGetTheirOwnIdsInWindowPixels) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 88, 0.2f, 0.1f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 99, 0.9f, 0.9f);    // takes the freed id 1
    Finger(SDL_FINGERMOTION, 55, 0.3f, 0.3f);  // never went down: ignored
    // Fingers 77 and 88 get ids 1 and 2, as 0 is the mouse's. Lifting 77 frees 1 while 88 still
    // holds 2, so 99 gets 1 again.
    const auto ev = Poll();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].pointerId, 1);
    EXPECT_EQ(ev[0].pos, glm::vec2(100, 100));
    EXPECT_EQ(ev[1].pointerId, 2);
    EXPECT_EQ(ev[2].type, PointerEvent::Drag);
    EXPECT_EQ(ev[2].pointerId, 2);
    EXPECT_EQ(ev[3].type, PointerEvent::Up);
    EXPECT_EQ(ev[3].pointerId, 1);
    EXPECT_EQ(ev[4].pointerId, 1);
    EXPECT_EQ(window->Size(), glm::ivec2(200, 400));
}

TEST_F(WindowTest, QuitEventClosesTheWindow) {
    EXPECT_FALSE(window->ShouldClose());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Poll();
    EXPECT_TRUE(window->ShouldClose());
}

TEST_F(WindowTest, LosingFocusOrMinimisingPutsTheAppInTheBackground) {
    struct Step {
        Uint32 type;
        Uint8 windowEvent;
        bool background;
    };
    // The steps run in order on one window, each starting from the state the last one left. Focus
    // and minimising count separately: focus gained while minimised stays in the background, and
    // the restore after it is enough to leave.
    const std::vector<Step> steps = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    EXPECT_FALSE(window->InBackground());
    for (const Step& step : steps) {
        SDL_Event e{};
        e.type = step.type;
        e.window.event = step.windowEvent;
        SDL_PushEvent(&e);
        Poll();
        EXPECT_EQ(window->InBackground(), step.background) << step.type << "/" << int(step.windowEvent);
    }
}

TEST_F(WindowTest, ShowColorFillsTheWholeWindowWithTheColour) {
    EXPECT_FALSE(window->KeepsFrame()) << "not known before the first swap";
    window->ShowColor({0.36f, 0.6f, 0.95f, 1});
    EXPECT_TRUE(window->KeepsFrame()) << "the offscreen driver's swap leaves its one buffer as it was";
    const glm::ivec2 size = window->DrawableSize();
    // Four bytes a pixel keep each row a multiple of GL's default pack alignment of 4, so rows
    // have no padding. The expected bytes are the colour times 255, rounded: 0.36 gives 91.8, so
    // 92, and 0.95 gives 242.25, so 242.
    std::vector<uint8_t> px(size_t(size.x) * size_t(size.y) * 4);
    glReadBuffer(GL_BACK);  // a swap leaves the offscreen driver's one buffer as it was
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 0; i < px.size(); i += 4)
        ASSERT_EQ(glm::ivec3(px[i], px[i + 1], px[i + 2]), glm::ivec3(92, 153, 242)) << "pixel " << i / 4;
}

}  // namespace
}  // namespace pw
