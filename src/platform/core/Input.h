#pragma once
// Pointer input: a queue of pointer events delivered once per frame, in order, to the pointer
// handler (the UI event system), and the current pointer position.
#include <functional>
#include <vector>

#include "platform/core/PointerEvent.h"

namespace pw {

class Input {
public:
    /// Queues an event for the next frame's input slot.
    void Push(const PointerEvent& e);
    /// Installs the receiver of every event (the UI event system). Without one, events are dropped.
    void SetHandler(std::function<void(const PointerEvent&)> h) { m_handler = std::move(h); }
    /// Engine slot: hands the queued events to the handler.
    void Dispatch();

    /// Last known pointer position (pixels, origin top left) and whether a pointer is down.
    glm::vec2 mousePosition() const { return m_position; }
    bool pointerDown() const { return m_downCount > 0; }

    /// Screen size in pixels, used by cameras and the UI canvas (1080x1920 unless set).
    glm::ivec2 screenSize() const { return m_screen; }
    void SetScreenSize(glm::ivec2 s) { m_screen = s; }

private:
    std::vector<PointerEvent> m_queue;
    std::vector<PointerEvent> m_dispatching;
    std::function<void(const PointerEvent&)> m_handler;
    glm::vec2 m_position{0, 0};
    int m_downCount = 0;
    glm::ivec2 m_screen{1080, 1920};
};

}  // namespace pw
