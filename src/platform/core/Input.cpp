/*
 * Updates the position and press count from each queued event before the handler sees it.
 */
#include "platform/core/Input.h"

namespace pw {

void Input::Push(const PointerEvent& e) { m_queue.push_back(e); }

void Input::Dispatch() {
    // Events the handler pushes land in m_queue, not in the vector being iterated.
    m_dispatching.swap(m_queue);
    m_queue.clear();
    for (const PointerEvent& e : m_dispatching) {
        m_position = e.pos;
        if (e.type == PointerEvent::Down) ++m_downCount;
        if (e.type == PointerEvent::Up && m_downCount > 0) --m_downCount;
        if (m_handler) m_handler(e);
    }
    m_dispatching.clear();
}

}  // namespace pw
