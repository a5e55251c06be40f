#include "profile/ShopData.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/store/JsonReader.h"
#include "platform/store/PlayerPrefs.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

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
bool ReadField(const Json& j, const char* key, T& out, const std::string& where, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    bool ok;
    if constexpr (std::is_same_v<T, bool>)
        ok = it->is_boolean();
    else
        ok = it->is_number_integer() && it->template get<long long>() >= INT32_MIN &&
             it->template get<long long>() <= INT32_MAX;
    if (!ok) {
        error =
            where + ": \"" + key + "\" must be " + (std::is_same_v<T, bool> ? "true or false" : "an integer");
        return false;
    }
    out = it->template get<T>();
    return true;
}

bool ReadRecord(const Json& j, const std::string& where, ShopItemData::Save& out, std::string& error) {
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    out = ShopItemData::Save{};
    if (!ReadField(j, "Index", out.Index, where, error) || !ReadField(j, "Used", out.Used, where, error) ||
        !ReadField(j, "Lock", out.Lock, where, error) ||
        !ReadField(j, "VideoWatched", out.VideoWatched, where, error))
        return false;
    const auto subs = j.find("SubSaves");
    if (subs == j.end()) {
        out.SubSaves.reset();
        return true;
    }
    if (!subs->is_array()) {
        error = where + ": \"SubSaves\" must be an array";
        return false;
    }
    for (size_t i = 0; i < subs->size(); ++i) {
        ShopItemData::Save sub;
        if (!ReadRecord((*subs)[i], where + ".SubSaves[" + std::to_string(i) + "]", sub, error)) return false;
        out.SubSaves->push_back(std::move(sub));
    }
    return true;
}

}  // namespace

std::string ShopData::ToJson(const SaveData& data) {
    Json datas = Json::array();
    for (const ShopItemData::Save& s : data.Datas) datas.push_back(RecordJson(s));
    return Json{{"Datas", std::move(datas)}}.dump();
}

std::optional<ShopData::SaveData> ShopData::FromJson(const std::string& text, std::string& error) {
    SaveData out;
    if (text.empty()) return out;
    Json j;
    if (!TryParseJson(text, "stored state", j, error)) return std::nullopt;
    if (!j.is_object()) {
        error = "the state must be an object";
        return std::nullopt;
    }
    const auto datas = j.find("Datas");
    if (datas == j.end() || datas->is_null()) return out;  // no list: an empty one
    if (!datas->is_array()) {
        error = "\"Datas\" must be an array";
        return std::nullopt;
    }
    for (size_t i = 0; i < datas->size(); ++i) {
        ShopItemData::Save s;
        if (!ReadRecord((*datas)[i], "Datas[" + std::to_string(i) + "]", s, error)) return std::nullopt;
        out.Datas.push_back(std::move(s));
    }
    return out;
}

void ShopData::Load(const std::string& sname) {
    std::string error;
    std::optional<SaveData> loaded = FromJson(PlayerPrefs::GetString(sname, ""), error);
    if (!loaded) {
        Log().error("shop: stored state \"{}\" is unreadable ({}); starting from the authored state", sname,
                    error);
        loaded.emplace();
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
        if (i < m_save.Datas.size()) e.Load(m_save.Datas[i]);
        if (i == 0) e.Lock = false;
        if (e.Used) current = static_cast<int>(i);
    }
    SetCurrent(current < 0 ? 0 : current);
    Save();
}

void ShopData::SaveEntries(const std::string& key) {
    m_save.Datas.clear();
    for (ShopItemData* e : Entries()) m_save.Datas.push_back(e->GetSave());
    PlayerPrefs::SetString(key, ToJson(m_save));
}

void ShopData::SetCurrentEntry(int idx) {
    std::vector<ShopItemData*> entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->Used = static_cast<int>(i) == idx;
}

int ShopData::CurrentEntry() {
    std::vector<ShopItemData*> entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->Used) return static_cast<int>(i);
    return 0;
}

}  // namespace pw
