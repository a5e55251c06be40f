/*
 * Folds the game's state into one 64-bit number so that two runs can be compared by a short text.
 * StateHash feeds an Fnv with the frame count, preferences, console state and body poses in that
 * order; changing the order or the width of an item makes saved recordings stop matching.
 */
#include "app/StateHash.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"

namespace pw {

namespace {

class Fnv {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) m_h = (m_h ^ p[i]) * 0x100000001b3ull;
    }
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" feed different bytes.
    void Text(const std::string& s) {
        const uint64_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), s.size());
    }
    // Hashes the raw bytes, so T needs the same size on every target and no padding.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    uint64_t value() const { return m_h; }

private:
    uint64_t m_h = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t StateHash(ConsoleHost& host) {
    Engine& e = Engine::Get();
    Fnv h;
    // As 8 bytes on every target: `long` is 4 bytes on wasm32, and the hashes must match across them.
    h.Value(static_cast<int64_t>(e.time().frameCount));
    for (const auto& [key, value] : e.prefs().Keys()) {
        h.Text(key);
        if (const int* i = std::get_if<int>(&value))
            h.Value(*i);
        else
            h.Text(std::get<std::string>(value));
    }
    h.Text(host.State().dump());
    // Bodies in scene order (roots in creation order, children in sibling order), never by address.
    std::vector<Rigidbody*> bodies;
    e.scenes().ForEachScene([&](Scene& s) {
        for (const auto& root : s.roots()) root->GetComponentsInChildren<Rigidbody>(bodies, true);
    });
    for (const Rigidbody* b : bodies) {
        const Vector3 p = b->transform().position();
        const Quaternion q = b->transform().rotation();
        // Copied into a plain array so just these seven floats are hashed, bit for bit: 0.0 and
        // -0.0 count as different.
        const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        h.Bytes(pose, sizeof pose);
    }
    return h.value();
}

// Zero-padded to a fixed width; ReplayFile::Play compares these texts, not the numbers.
std::string StateHashText(ConsoleHost& host) { return fmt::format("{:016x}", StateHash(host)); }

void RegisterStateHashCommand(Console& console) {
    // The handler keeps a reference to console, which must outlive it.
    console.Add({"hash", 0, 0, "hash", [&console](const CommandArgs&) {
                     return CommandResult::Ok({{"hash", StateHashText(console.host())}});
                 }});
}

}  // namespace pw
