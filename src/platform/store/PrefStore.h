#pragma once
// The persistent key-value preference store: integer and string entries by key, as the game's
// settings and progress use them. Every set is written through at once; there is no save step.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pw {

/// One stored entry: an entry has exactly one type, fixed by its last set.
using PrefValue = std::variant<int, std::string>;

class PrefStore {
public:
    virtual ~PrefStore() = default;

    /// The integer under `key`; `def` when the key is absent or holds a string.
    virtual int GetInt(const std::string& key, int def) const = 0;
    /// The string under `key`; `def` when the key is absent or holds an integer.
    virtual std::string GetString(const std::string& key, const std::string& def) const = 0;
    /// Stores an integer entry, replacing whatever `key` held (also a string).
    virtual void SetInt(const std::string& key, int value) = 0;
    /// Stores a string entry, replacing whatever `key` held (also an integer).
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// True when `key` holds an entry of either type.
    virtual bool HasKey(const std::string& key) const = 0;
    /// Removes the entry under `key`; nothing happens when it is absent.
    virtual void DeleteKey(const std::string& key) = 0;
    /// Removes every entry.
    virtual void DeleteAll() = 0;
    /// Groups the writes up to the matching EndBatch into one all-or-nothing write: a process killed
    /// before EndBatch keeps none of them on disk, one killed after keeps all. Batches nest; only
    /// the outermost EndBatch writes. Reads inside a batch see its writes. No effect in memory.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    /// Every entry with its value, sorted by key (for the console's `prefs` listing).
    virtual std::vector<std::pair<std::string, PrefValue>> Keys() const = 0;
};

}  // namespace pw
