#pragma once
// Holder of one instance of T per process, as the module registry Game creates it. T needs a
// parameterless constructor (it may be private if T befriends Singleton<T>).
#include <memory>

namespace pw {

template <typename T>
class Singleton {
public:
    /// Makes a new T and keeps it, replacing (and destroying) any earlier instance.
    static void Create() { _instance.reset(new T()); }
    /// The kept instance, or null before Create.
    static T* Instance() { return _instance.get(); }
    /// Destroys the kept instance.
    static void Destroy() { _instance.reset(); }

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace pw
