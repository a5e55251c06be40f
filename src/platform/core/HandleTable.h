#pragma once
// An engine's table of object handles. Every Object made while an engine is current takes an entry
// in that engine's table, and a Ref names it by (engine, index, generation), as a physics world's
// body id names its world, slot and generation. Entries are reused with a bumped generation, so a
// stale handle never resolves to a newer object; a handle of another engine, or of one gone, never
// resolves here at all. Two engines number their objects alike: each starts at index 1.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

class Object;

class HandleTable {
public:
    /// Takes the next engine number of the process.
    HandleTable();
    /// Objects still entered outlive their engine: they are let go (their handles read as none, and
    /// they leave no entry behind when they go).
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    /// This table's engine number: never 0, never reused in the process.
    uint32_t engine() const { return m_engine; }

    /// Enters `o`; its handle is (engine(), the index returned, generation(index)).
    uint32_t Add(Object* o);
    /// Frees the entry of an object going away; its generation moves on.
    void Remove(uint32_t index);
    uint32_t generation(uint32_t index) const { return m_slots[index].generation; }

    /// The live object a handle names, or null (another engine's handle, a freed or reused entry).
    Object* Find(uint32_t engine, uint32_t index, uint32_t generation) const {
        if (engine != m_engine || index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[index];
        return s.generation == generation ? s.object : nullptr;
    }
    /// Objects entered and not yet gone.
    size_t live() const { return m_slots.size() - 1 - m_free.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    uint32_t m_engine;
    std::vector<Slot> m_slots{1};  // entry 0 is never used: index 0 names nothing
    std::vector<uint32_t> m_free;
};

}  // namespace pw
