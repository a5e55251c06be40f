/*
 * Turns the ad settings JSON into an AdSettings, or into a failure that carries a message. Load
 * reads the file and hands its text to Parse, which takes each network section only if it is
 * present, so an absent one leaves that network's ids empty. The helpers report a fault through
 * the reader's Fail, which leaves by an AssetError; Load and Parse catch it, so callers check a
 * Result instead of handling that exception.
 */
#include "ads/AdSettings.h"

#include "framework/AssetReader.h"

namespace pw {

namespace {

constexpr std::pair<const char*, AdPlacement> kPlacements[] = {
    {"Banner", AdPlacement::Banner},     {"Interstitial", AdPlacement::Interstitial},
    {"Coin", AdPlacement::Coin},         {"CoinSkin", AdPlacement::CoinSkin},
    {"ShopSkin", AdPlacement::ShopSkin}, {"ShopCoin", AdPlacement::ShopCoin},
    {"Retry", AdPlacement::Retry},       {"SkipReward", AdPlacement::SkipReward},
    {"Revive", AdPlacement::Revive},
};

AdPlacement PlacementNamed(AssetReader& r, const std::string& key, const std::string& name) {
    for (const auto& [text, p] : kPlacements)
        if (name == text) return p;
    // Fail does not return, which is why no placement is returned here. The match above is exact,
    // so "coin" ends up here while "Coin" does not.
    r.Fail(key, "names no placement \"" + name +
                    "\" (Coin, CoinSkin, ShopSkin, ShopCoin, Retry, "
                    "SkipReward, Revive, ...)");
}

// Keeps the order of the file, because an order list picks a unit id by its position, counted from
// 0.
std::vector<std::string> Strings(AssetReader& r, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& v : r.Array(key)) {
        if (!v.is_string()) r.Fail(key, "must be an array of strings");
        out.push_back(v.get<std::string>());
    }
    return out;
}

// A map from placement name to `T` (a string or an array of strings).
template <class T>
std::map<AdPlacement, T> PerPlacement(AssetReader& r, const std::string& key) {
    std::map<AdPlacement, T> out;
    const nlohmann::ordered_json* raw = r.Raw(key);
    // An absent or null field means no ids and gives an empty map; any other value that is not an
    // object is a fault.
    if (!raw || raw->is_null()) return out;
    if (!raw->is_object()) r.Fail(key, "must be an object of placement names");
    // The nested reader carries the outer location plus the field name, so a fault inside
    // "rewarded" is reported with that field in its path.
    AssetReader inner(*raw, r.where() + ": field \"" + key + "\"");
    for (const auto& [name, v] : raw->items()) {
        // Names starting with an underscore are skipped before the placement lookup, which would
        // otherwise reject them.
        if (name.starts_with("_")) continue;
        const AdPlacement p = PlacementNamed(r, key, name);
        if constexpr (std::is_same_v<T, std::string>) {
            inner.Read(name, out[p]);
        } else {
            out[p] = Strings(inner, name);
        }
    }
    inner.Finish();
    return out;
}

}  // namespace

Result<AdSettings> AdSettings::Parse(const std::string& text, const std::string& label) {
    try {
        const nlohmann::ordered_json doc = ParseAssetJson(text, label);
        AssetReader root(doc, label);
        AdSettings s;
        if (root.Has("admob")) {
            AssetReader a = root.Object("admob");
            a.Read("appid", s.admob.appid);
            s.admob.banners = Strings(a, "banners");
            a.Read("big_banner", s.admob.bigBanner);
            s.admob.interstitials = Strings(a, "interstitials");
            s.admob.rewarded = PerPlacement<std::vector<std::string>>(a, "rewarded");
            s.admob.rewardedInterstitial = PerPlacement<std::string>(a, "rewarded_interstitial");
            a.Finish();
        }
        if (root.Has("fb")) {
            AssetReader f = root.Object("fb");
            s.fb.banners = Strings(f, "banners");
            s.fb.interstitials = Strings(f, "interstitials");
            s.fb.rewarded = PerPlacement<std::vector<std::string>>(f, "rewarded");
            f.Finish();
        }
        if (root.Has("unity")) {
            AssetReader u = root.Object("unity");
            u.Read("game_id", s.unity.gameId);
            u.Read("banner", s.unity.banner);
            u.Read("video", s.unity.video);
            s.unity.rewarded = PerPlacement<std::string>(u, "rewarded");
            u.Finish();
        }
        for (const auto& v : root.Array("rewardedVideoPlacements")) {
            if (!v.is_string()) root.Fail("rewardedVideoPlacements", "must be an array of placement names");
            const AdPlacement p = PlacementNamed(root, "rewardedVideoPlacements", v.get<std::string>());
            // These two are valid placement names, so the lookup accepts them; they are refused
            // here because this list is for rewarded formats.
            if (p == AdPlacement::Banner || p == AdPlacement::Interstitial)
                root.Fail("rewardedVideoPlacements",
                          "lists \"" + v.get<std::string>() + "\", which is not a rewarded placement");
            s.rewardedVideoPlacements.push_back(p);
        }
        root.Finish();
        return s;
    } catch (const AssetError& e) {
        return Result<AdSettings>::Fail(e.what());
    }
}

Result<AdSettings> AdSettings::Load(const std::filesystem::path& path) {
    const std::string label = path.filename().string();
    try {
        // ReadAssetFile runs before Parse is entered, so its errors need the catch below; Parse
        // turns its own into a Result.
        return Parse(ReadAssetFile(path.string(), label), label);
    } catch (const AssetError& e) {
        return Result<AdSettings>::Fail(e.what());
    }
}

std::string MaskId(const std::string& id) {
    // Six leading and three trailing characters would reveal an id of nine or fewer completely. A
    // longer one such as "abcdefghijkl" becomes "abcdef…jkl".
    if (id.size() <= 9) return "***";
    return id.substr(0, 6) + "\u2026" + id.substr(id.size() - 3);
}

}  // namespace pw
