/*
 * Moves catalogue state between the entries, m_save and a JSON text in PlayerPrefs. Reading goes
 * from Load through FromJson to ReadRecord, which checks types and reports the path of the first
 * bad value; writing goes from SaveEntries through ToJson to RecordJson. InitEntries ties both
 * together and calls the virtual SetCurrent and Save, so a subclass can add its own effects.
 * Entries supplies the subclass's list to the shared steps.
 */
#include "profile/ShopData.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"
#include "platform/store/PlayerPrefs.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

// Recurses through the sub-records. An absent SubSaves is written as an empty array, so the
// difference between absent and empty is lost once a record is stored again.
Json RecordJson(const ShopItemData::Save& s) {
    Json subs = Json::array();
    if (s.SubSaves)
        for (const ShopItemData::Save& sub : *s.SubSaves) subs.push_back(RecordJson(sub));
    return Json{{"Index", s.Index},
                {"Used", s.Used},
                {"Lock", s.Lock},
                {"VideoWatched", s.VideoWatched},
                {"SubSaves", std::move(subs)}};
}

// A field that is present must have its type; a missing one keeps the record's default.
template <class T>
Status ReadField(const Json& j, const char* key, T& out, const std::string& where) {
    // Integers are fetched as long long for the range check, so 3000000000 is refused instead of
    // being narrowed to int. A number written as 1.0 is refused too, being a float.
    const auto it = j.find(key);
    if (it == j.end()) return {};
    bool ok;
    if constexpr (std::is_same_v<T, bool>)
        ok = it->is_boolean();
    else
        ok = it->is_number_integer() && it->template get<long long>() >= INT32_MIN &&
             it->template get<long long>() <= INT32_MAX;
    if (!ok)
        return Status::Fail(where + ": \"" + key + "\" must be " +
                            (std::is_same_v<T, bool> ? "true or false" : "an integer"));
    out = it->template get<T>();
    return {};
}

Result<ShopItemData::Save> ReadRecord(const Json& j, const std::string& where) {
    using Read = Result<ShopItemData::Save>;
    if (!j.is_object()) return Read::Fail(where + " must be an object");
    ShopItemData::Save out;
    // Every field is read; the first refusal is the one told.
    for (const Status& field :
         {ReadField(j, "Index", out.Index, where), ReadField(j, "Used", out.Used, where),
          ReadField(j, "Lock", out.Lock, where), ReadField(j, "VideoWatched", out.VideoWatched, where)})
        if (!field) return Read::Fail(field.error);
    const auto subs = j.find("SubSaves");
    if (subs == j.end()) {
        // A new record starts with an empty list, so absence has to be set explicitly. The
        // push_back below relies on that initial list being there.
        out.SubSaves.reset();
        return out;
    }
    if (!subs->is_array()) return Read::Fail(where + ": \"SubSaves\" must be an array");
    for (size_t i = 0; i < subs->size(); ++i) {
        // The path grows with each level, giving messages such as "Datas[2].SubSaves[0] must be an
        // object".
        Read sub = ReadRecord((*subs)[i], where + ".SubSaves[" + std::to_string(i) + "]");
        if (!sub) return sub;
        out.SubSaves->push_back(std::move(*sub));
    }
    return out;
}

}  // namespace

std::string ShopData::ToJson(const SaveData& data) {
    Json datas = Json::array();
    for (const ShopItemData::Save& s : data.Datas) datas.push_back(RecordJson(s));
    return Json{{"Datas", std::move(datas)}}.dump();
}

Result<ShopData::SaveData> ShopData::FromJson(const std::string& text) {
    using Read = Result<SaveData>;
    SaveData out;
    // Empty text is not valid JSON, so it has to be handled before the parser sees it.
    if (text.empty()) return out;
    const Result<Json> j = TryParseJson(text, "stored state");
    if (!j) return Read::Fail(j.error);
    if (!j->is_object()) return Read::Fail("the state must be an object");
    const auto datas = j->find("Datas");
    if (datas == j->end() || datas->is_null()) return out;  // no list: an empty one
    if (!datas->is_array()) return Read::Fail("\"Datas\" must be an array");
    for (size_t i = 0; i < datas->size(); ++i) {
        Result<ShopItemData::Save> s = ReadRecord((*datas)[i], "Datas[" + std::to_string(i) + "]");
        // One bad record refuses the whole text; no partial list is returned.
        if (!s) return Read::Fail(s.error);
        out.Datas.push_back(std::move(*s));
    }
    return out;
}

void ShopData::Load(const std::string& sname) {
    Result<SaveData> loaded = FromJson(PlayerPrefs::GetString(sname, ""));
    if (!loaded) {
        Log().error("shop: stored state \"{}\" is unreadable ({}); starting from the authored state", sname,
                    loaded.error);
        // Replacing the failure with an empty state gives the dereference below a value to move
        // from.
        loaded = SaveData{};
    }
    m_save = std::move(*loaded);
}

void ShopData::InitEntries(const std::string& key) {
    Load(key);
    std::vector<ShopItemData*> entries = Entries();
    int current = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        ShopItemData& e = *entries[i];
        e.Index = static_cast<int>(i);
        // Entries beyond the stored records keep their authored state, including Used, which still
        // counts in the search for the current one.
        if (i < m_save.Datas.size()) e.Load(m_save.Datas[i]);
        // Must follow the entry's Load, or a stored Lock could lock entry 0 again.
        if (i == 0) e.Lock = false;
        if (e.Used) current = static_cast<int>(i);
    }
    // Leaves a single entry in use: with 1 and 3 both marked, 3 wins.
    SetCurrent(current < 0 ? 0 : current);
    Save();
}

void ShopData::SaveEntries(const std::string& key) {
    // Rebuilt from the entries, so stored records past the end of the list are dropped: five
    // records and three entries leave three.
    m_save.Datas.clear();
    for (ShopItemData* e : Entries()) m_save.Datas.push_back(e->GetSave());
    PlayerPrefs::SetString(key, ToJson(m_save));
}

void ShopData::SetCurrentEntry(int idx) {
    std::vector<ShopItemData*> entries = Entries();
    // An idx that matches no entry clears them all, after which CurrentEntry answers 0.
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->Used = static_cast<int>(i) == idx;
}

int ShopData::CurrentEntry() {
    std::vector<ShopItemData*> entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->Used) return static_cast<int>(i);
    return 0;
}

}  // namespace pw
