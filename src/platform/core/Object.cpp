#include "platform/core/Object.h"

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/HandleTable.h"

namespace pw {

void Object::Enter() {
    Engine* e = Engine::Current();
    // Without an engine it has no handle: it works, but no Ref can name it.
    if (e == nullptr) {
        CallerBug("an object made with no engine current on this thread");
        return;
    }
    m_table = &e->handles();
    m_engine = m_table->engine();
    m_index = m_table->Add(this);
    m_generation = m_table->generation(m_index);
}

Object::Object() { Enter(); }

Object::Object(const Object& other) : m_name(other.m_name) { Enter(); }

Object::~Object() {
    if (m_table) m_table->Remove(m_index);
}

Object* Object::Resolve(uint32_t engine, uint32_t index, uint32_t generation) {
    const Engine* e = Engine::Current();
    return e ? e->handles().Find(engine, index, generation) : nullptr;
}

}  // namespace pw
