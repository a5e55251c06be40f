#pragma once
// A shared library opened when first needed instead of linked, so that runs which never use it do not
// pay the dynamic loader for it. Not on the web, where everything is linked.

#include <dlfcn.h>

#include <string>
#include <utility>

namespace pw {

/// Opened for the process and never closed: what such a library sets up (SDL's threads, libcurl's
/// global state) lives until exit.
class SharedLibrary {
public:
    /// Opens `file`; `label` names it in the reasons ("SDL", "libcurl").
    SharedLibrary(const char* file, std::string label)
        : m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)), m_label(std::move(label)) {
        if (!m_handle) {
            const char* why = dlerror();
            m_missing = m_label + " cannot be loaded: " + (why ? why : "not found");
        }
    }

    /// Points `fn` at `symbol`, or at nothing; the first function missing becomes the reason.
    template <class Fn>
    void Get(Fn*& fn, const char* symbol) {
        fn = m_handle ? reinterpret_cast<Fn*>(dlsym(m_handle, symbol)) : nullptr;
        if (!fn && m_missing.empty()) m_missing = m_label + " lacks " + symbol;
    }

    /// Why the library or one of its functions is not there; empty when all are.
    const std::string& missing() const { return m_missing; }

private:
    void* m_handle;
    std::string m_label;
    std::string m_missing;
};

}  // namespace pw
