#include "platform/core/InstanceSlot.h"

#include <atomic>

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"

namespace pw::slots {
namespace {
// The one process-wide counter of the slot machinery: moved only while the program starts, as each
// slot type's index is assigned; every value it hands out is constant after that.
std::atomic<uint32_t> g_nextId{1};
}  // namespace

uint32_t NextId() { return g_nextId.fetch_add(1, std::memory_order_relaxed); }

uint32_t Count() { return g_nextId.load(std::memory_order_relaxed); }

void* Get(uint32_t id) {
    Engine* e = Engine::Current();
    return e ? e->slot(id) : nullptr;
}

void Set(uint32_t id, void* p) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        CallerBug("an instance slot set with no current engine on this thread");
        return;
    }
    e->SetSlot(id, p);
}

}  // namespace pw::slots
