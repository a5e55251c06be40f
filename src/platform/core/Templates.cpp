/*
 * Owns the prototype trees by name and lends out raw pointers to them. Such a pointer holds until
 * its name is registered again or Clear runs, so callers should look a template up when they need
 * it.
 */
#include "platform/core/Templates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pw {

Templates::Templates() = default;
Templates::~Templates() = default;

GameObject* Templates::Register(const std::string& name, std::unique_ptr<GameObject> prototype) {
    GameObject* raw = prototype.get();
    // Replacing a name destroys the earlier prototype.
    m_templates[name] = std::move(prototype);
    return raw;
}

GameObject* Templates::Find(const std::string& name) const {
    auto it = m_templates.find(name);
    if (it == m_templates.end()) {
        Log().error("templates: no template named '{}'", name);
        return nullptr;
    }
    return it->second.get();
}

void Templates::Clear() { m_templates.clear(); }

std::vector<std::string> Templates::Names(std::string_view prefix) const {
    std::vector<std::string> out;
    // An empty prefix matches every name.
    for (const auto& [name, proto] : m_templates)
        if (std::string_view(name).starts_with(prefix)) out.push_back(name);
    return out;
}

}  // namespace pw
