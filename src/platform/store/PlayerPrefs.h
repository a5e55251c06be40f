#pragma once
// The preference store as game code calls it, over the current engine's store. Every set is saved
// at once; there is no Save().
#include <string>

namespace pw {

class PlayerPrefs {
public:
    /// The integer under `key`, or `def` when absent or holding a string.
    static int GetInt(const std::string& key, int def = 0);
    /// Stores an integer, replacing any entry under `key`.
    static void SetInt(const std::string& key, int value);
    /// The string under `key`, or `def` when absent or holding an integer.
    static std::string GetString(const std::string& key, const std::string& def = "");
    /// Stores a string, replacing any entry under `key`.
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// While alive, the current store's writes form one batch that reaches the disk whole or not
    /// at all (PrefStore::BeginBatch), e.g. coins taken together with what they bought.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace pw
