/*
 * All preferences share one map of variants, so a key holds one value of one type, and setting it
 * again replaces both. The getters return the caller's default for an absent key and also for one
 * holding another type: after SetInt, GetString on that key gives its default.
 */
#include "platform/store/MemoryPrefStore.h"

namespace pw {

int MemoryPrefStore::GetInt(const std::string& key, int def) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& def) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void MemoryPrefStore::SetInt(const std::string& key, int value) { m_entries[key] = value; }

void MemoryPrefStore::SetString(const std::string& key, const std::string& value) { m_entries[key] = value; }

bool MemoryPrefStore::HasKey(const std::string& key) const { return m_entries.count(key) != 0; }

void MemoryPrefStore::DeleteKey(const std::string& key) { m_entries.erase(key); }

void MemoryPrefStore::DeleteAll() { m_entries.clear(); }

// The result is a copy, so later changes to the store do not affect it.
std::vector<std::pair<std::string, PrefValue>> MemoryPrefStore::Keys() const {
    return {m_entries.begin(), m_entries.end()};
}

}  // namespace pw
