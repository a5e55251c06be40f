#include "platform/core/HandleTable.h"

#include <atomic>

#include "platform/core/CallerCheck.h"
#include "platform/core/Object.h"

namespace pw {
namespace {
// Process-wide because it tells engines apart: a number handed out once per engine, so a handle
// kept from one engine never names an object of another, even one made at the same address later.
std::atomic<uint32_t> g_nextEngine{1};
}  // namespace

HandleTable::HandleTable() : m_engine(g_nextEngine.fetch_add(1, std::memory_order_relaxed)) {}

HandleTable::~HandleTable() {
    // Their destructors may still run; they must not reach this table then.
    for (Slot& s : m_slots)
        if (s.object) s.object->m_table = nullptr;
    CallerCheck(live() == 0, "objects outlived the engine they were made in");
}

uint32_t HandleTable::Add(Object* o) {
    uint32_t index = 0;
    if (m_free.empty()) {
        m_slots.push_back({});
        index = static_cast<uint32_t>(m_slots.size() - 1);
    } else {
        index = m_free.back();
        m_free.pop_back();
    }
    m_slots[index].object = o;
    return index;
}

void HandleTable::Remove(uint32_t index) {
    Slot& s = m_slots[index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    m_free.push_back(index);
}

}  // namespace pw
