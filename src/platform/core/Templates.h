#pragma once
// The template registry: named prototype object trees built from the assets at start. Prototypes
// live outside every scene, so their components never run; Instantiate copies them into a scene.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class GameObject;

class Templates {
public:
    Templates();
    ~Templates();
    /// Adds (or replaces) the template `name`; returns the stored prototype.
    GameObject* Register(const std::string& name, std::unique_ptr<GameObject> prototype);
    /// The prototype, or null (and a log line) when none has that name.
    GameObject* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return m_templates.count(name) != 0; }
    /// Names of the templates starting with `prefix`, in name order.
    std::vector<std::string> Names(std::string_view prefix = {}) const;
    void Clear();

private:
    std::map<std::string, std::unique_ptr<GameObject>> m_templates;
};

}  // namespace pw
