#include "platform/core/Object.h"

#include <vector>

namespace pw {
namespace {

// Process-wide handle table. Slots are reused with a bumped generation so stale handles never
// resolve to a newer object. The runtime is single-threaded, as the game is.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{1};  // slot 0 is never used
    std::vector<uint32_t> free;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

void Register(Object* o, uint32_t& index, uint32_t& generation) {
    HandleTable& t = Table();
    if (t.free.empty()) {
        t.slots.push_back({});
        index = static_cast<uint32_t>(t.slots.size() - 1);
    } else {
        index = t.free.back();
        t.free.pop_back();
    }
    t.slots[index].object = o;
    generation = t.slots[index].generation;
}

}  // namespace

Object::Object() { Register(this, m_index, m_generation); }

Object::Object(const Object& other) : m_name(other.m_name) { Register(this, m_index, m_generation); }

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[m_index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(m_index);
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace pw
