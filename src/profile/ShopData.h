#pragma once
// A shop catalogue: an authored, ordered list of entries whose state survives restarts as one
// compact JSON text in the preference store, under the catalogue's name:
//
//   {"Datas":[{"Index":0,"Used":true,"Lock":false,"VideoWatched":0,"SubSaves":[]}, ...]}
//
// one record per entry in list order (a car's SubSaves hold its colours' records). Stored records
// are matched to entries by position, not by their Index. An absent, empty or unreadable text
// gives an empty state (an unreadable one is logged and replaced at the next Save).
//
// The game itself does not use the catalogues: the skin shop works from the unlocked-skin list.
// They are kept, with their stored form, for whatever sells cars or controls later.
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "profile/ShopItemData.h"

namespace pw {

class ShopData {
public:
    /// The whole stored state of a catalogue.
    struct SaveData {
        std::vector<ShopItemData::Save> Datas;
    };

    virtual ~ShopData() = default;

    /// Number of entries; 0 in the base.
    virtual int Count() const { return 0; }
    /// Writes the entries' state under the catalogue's key; nothing in the base.
    virtual void Save() {}
    /// Loads the stored state into the entries; nothing in the base.
    virtual void Init() {}
    /// Puts entry `idx` in use; nothing in the base.
    virtual void SetCurrent(int) {}

    /// Reads the string entry `sname` (empty when absent) into m_save. Unreadable text is logged and
    /// gives an empty state.
    void Load(const std::string& sname);

    /// The text of `data` as stored, and back (the message why, when the text is not a state of
    /// this form). Empty text reads as an empty state.
    static std::string ToJson(const SaveData& data);
    static Result<SaveData> FromJson(const std::string& text);

protected:
    /// The subclass's entries in list order, for the shared steps below.
    virtual std::vector<ShopItemData*> Entries() { return {}; }
    /// Pointers to every element of a subclass's list.
    template <class T>
    static std::vector<ShopItemData*> Pointers(std::vector<T>& list) {
        std::vector<ShopItemData*> out;
        out.reserve(list.size());
        for (T& e : list) out.push_back(&e);
        return out;
    }
    /// Load under `key`, give each entry its position and its stored record, unlock entry 0, put the
    /// last entry found in use in use (entry 0 when none is), then Save.
    void InitEntries(const std::string& key);
    /// Replaces m_save with the entries' records and writes it under `key`.
    void SaveEntries(const std::string& key);
    /// Entry `idx` in use, every other not.
    void SetCurrentEntry(int idx);
    /// The first entry in use; 0 when none is.
    int CurrentEntry();

    SaveData m_save;
};

}  // namespace pw
