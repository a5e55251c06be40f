#pragma once
// The entry a preference store holds under one key, for tests that check the stored form.
#include <optional>
#include <string>

#include "platform/store/PrefStore.h"

namespace pw::test {

inline std::optional<PrefValue> PrefEntry(const PrefStore& store, const std::string& key) {
    for (auto& [k, v] : store.Keys()) {
        if (k == key) return v;
    }
    return std::nullopt;
}

}  // namespace pw::test
