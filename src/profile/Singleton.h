#pragma once
// Holder of one instance of T per engine, as the module registry Game creates it: the instance lives
// in the engine current on this thread and goes with it. T needs a parameterless constructor (it may
// be private if T befriends Singleton<T>).
#include <memory>

#include "platform/core/Engine.h"

namespace pw {

template <typename T>
class Singleton {
public:
    /// Makes a new T and keeps it, replacing (and destroying) any earlier instance.
    static void Create() { Held().reset(new T()); }
    /// The kept instance, or null before Create (or with no current engine).
    static T* Instance() { return Engine::Exists() ? Held().get() : nullptr; }
    /// Destroys the kept instance.
    static void Destroy() { Held().reset(); }

private:
    struct Holder {
        std::unique_ptr<T> instance;
    };
    static std::unique_ptr<T>& Held() { return Engine::Get().Own<Holder>().instance; }
};

}  // namespace pw
