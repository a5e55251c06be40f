/*
 * Forwards each static preference call to the store the engine hands out, looking it up anew every
 * time, so no state is kept here.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace pw {

namespace {
PrefStore& Store() { return Engine::Get().prefs(); }
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

// Constructor and destructor look the store up separately, so the engine must hand out the same
// one at both ends.
PlayerPrefs::Batch::Batch() { Store().BeginBatch(); }
PlayerPrefs::Batch::~Batch() { Store().EndBatch(); }

}  // namespace pw
