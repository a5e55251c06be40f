#pragma once
// A preference store that lives only in memory: the default store of a fresh Engine, the store of
// unit tests, and the fallback when no file can be opened.
#include <map>

#include "platform/store/PrefStore.h"

namespace pw {

class MemoryPrefStore : public PrefStore {
public:
    MemoryPrefStore() = default;

    int GetInt(const std::string& key, int def) const override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> Keys() const override;

private:
    // Ordered by key, so Keys() comes out sorted.
    std::map<std::string, PrefValue, std::less<>> m_entries;
};

}  // namespace pw
