/*
 * Turns an operation name and its arguments into the texts and optional number of an analytics
 * event, driven by a constant table. A caller finds a row by name and argument count with
 * FindCatalogueRow, then gives that row and the arguments, in the order of its params, to
 * FillCatalogueRow. Both split params with ParamNames: the lookup needs only the count, while the
 * fill matches each braced slot to an argument by name. The functions keep no state between calls,
 * and a filled event owns its strings, so it does not depend on the arguments afterwards.
 */
#include "analytics/EventCatalogue.h"

#include <charconv>
#include <cstring>

#include "platform/core/FromChars.h"

namespace pw {
namespace {

using Kind = CatalogueRow::Kind;
using Status = CatalogueRow::Status;

// {name, params, kind, status, texts, value}
constexpr CatalogueRow kRows[] = {
    // Level life (game controller)
    {"OnProgressionStart", "L", Kind::Progression, Status::Start, {"game", "level", "{L}"}},
    {"PE_StartGameTimes", "L", Kind::Progression, Status::Start, {"game", "times", "{L}"}},
    {"PE_StartGamePeople", "L", Kind::Progression, Status::Start, {"game", "people", "{L}"}},
    {"PE_CompleteGamePeople", "L", Kind::Progression, Status::Complete, {"game", "people", "{L}"}},
    {"OnProgressionComplete", "L", Kind::Progression, Status::Complete, {"game", "level", "{L}"}},
    {"PE_ResetClickCount",
     "L, count",
     Kind::Progression,
     Status::Complete,
     {"continuePage2", "{count}", "{L}"}},
    {"PE_FailGameTimes", "L", Kind::Progression, Status::Fail, {"game", "times", "{L}"}},
    {"PE_FailGamePeople", "L", Kind::Progression, Status::Fail, {"game", "people", "{L}"}},
    {"OnProgressionFailScore", "L", Kind::Progression, Status::Fail, {"game", "level", "{L}"}},
    {"DE_Enter", "", Kind::Design, Status::None, {"homepage:enter"}},

    // In-game HUD
    {"PE_Click_Undo", "L", Kind::Progression, Status::Start, {"Undo", "times", "{L}"}},
    {"PE_Click_NextLevel", "L", Kind::Progression, Status::Complete, {"click_Next", "times", "{L}"}},
    {"DE_Shop", "", Kind::Design, Status::None, {"homepage:shop"}},
    {"PE_ClickShop", "L", Kind::Progression, Status::Start, {"shop_click", "{L}"}},
    {"PE_ResetClick", "L", Kind::Progression, Status::Complete, {"continuePage", "replay", "{L}"}},
    {"PE_CompleteReplaypageTimes", "L", Kind::Progression, Status::Complete, {"replaypage", "times", "{L}"}},
    {"PE_SkipClick", "L", Kind::Progression, Status::Complete, {"skip_get", "rewardVideo", "people"}, "{L}"},

    // Level-complete, fail, revive and reward screens
    {"PE_ClickNext", "L", Kind::Progression, Status::Complete, {"click_next", "people", "{L}"}},
    {"PE_CoinReward_Click", "L", Kind::Progression, Status::Complete, {"double_gold", "click", "{L}"}},
    {"PE_SuccessPageInterstitialOnClickNext",
     "L",
     Kind::Progression,
     Status::Complete,
     {"ReplayPage", "carry", "{L}"}},
    {"PE_ShowReviveScreen_Times",
     "L",
     Kind::Progression,
     Status::Fail,
     {"show_revive_screen", "times", "{L}"}},
    {"PE_ShowReviveScreen_People",
     "L",
     Kind::Progression,
     Status::Fail,
     {"show_revive_screen", "people", "{L}"}},
    {"PE_FailScreen_Retry", "L", Kind::Progression, Status::Fail, {"click_retry", "times", "{L}"}},
    {"PE_VideoReviveClick", "b, L", Kind::Progression, Status::Fail, {"Continue_get", "{b?video|no}", "{L}"}},
    {"PE_VideoRevive", "L", Kind::Progression, Status::Fail, {"revival_get", "rewardVideo", "people"}, "{L}"},
    {"RE_VideRevive", "", Kind::Resource, Status::Source, {"life", "Continue", "videoAd"}, "1"},
    {"PE_FailScreen_Restart", "L", Kind::Progression, Status::Fail, {"restart", "times", "{L}"}},
    {"PE_ClickRetryTimes", "L", Kind::Progression, Status::Fail, {"click_retry", "times", "{L}"}},
    {"PE_ClickRetryPeople", "L", Kind::Progression, Status::Fail, {"click_retry", "people", "{L}"}},
    {"PE_FailScreen_Skip", "L", Kind::Progression, Status::Fail, {"ad_skip", "times", "{L}"}},
    {"PE_FailPageInterstitialOnClickRestart",
     "L",
     Kind::Progression,
     Status::Fail,
     {"ReplayPage2", "replay", "{L}"}},
    {"PE_SkinReward", "L", Kind::Progression, Status::Complete, {"game_skin", "people", "{L}"}},
    {"PE_SkinReward_Click", "L", Kind::Progression, Status::Complete, {"gold_skin", "click", "{L}"}},
    {"PE_CarSkinClick",
     "L",
     Kind::Progression,
     Status::Complete,
     {"carskin_get", "rewardVideo", "people"},
     "{L}"},
    {"PE_GoldClick", "L", Kind::Progression, Status::Complete, {"mcoin_get", "rewardVideo", "people"}, "{L}"},

    // Shop, settings, notifications, attribution
    {"PE_Shop_VideoUnlock", "L", Kind::Progression, Status::Start, {"shop", "click_adskin", "{L}"}},
    {"PE_Shop_CoinUnlock", "L", Kind::Progression, Status::Start, {"shop", "click_goldskin", "{L}"}},
    {"PE_Shop_CoinGet", "L", Kind::Progression, Status::Start, {"shop", "click_shopgold", "{L}"}},
    {"DE_Sound", "", Kind::Design, Status::None, {"homepage:set:sound"}},
    {"DE_Vibrate", "", Kind::Design, Status::None, {"homepage:set:vibrate"}},
    {"DE_PushEnter", "", Kind::Design, Status::None, {"push:enter"}},
    {"DE_Tenjin", "data", Kind::Design, Status::None, {"tenjin:{data}"}},

    // Ad funnel (the ad network adapters; callable before or without the catalogue)
    {"Ad_Banner_Req_Times", "", Kind::Design, Status::None, {"banner:request"}},
    {"Ad_Banner_Loaded_Times", "A", Kind::Design, Status::None, {"banner:filling:{A}"}},
    {"Ad_Banner_Show_Times", "A", Kind::Design, Status::None, {"banner:show:{A}"}},
    {"Ad_Banner_Click_Times", "A", Kind::Design, Status::None, {"banner:click:{A}"}},
    {"Ad_Inter_Req_Times", "", Kind::Design, Status::None, {"inter:request"}},
    {"Ad_Inter_Loaded_Times", "A", Kind::Design, Status::None, {"inter:filling:{A}"}},
    {"Ad_Inter_Show_Times", "A", Kind::Design, Status::None, {"inter:show:{A}"}},
    {"Ad_Reward_Req_Times", "", Kind::Design, Status::None, {"reward:request"}},
    {"Ad_Reward_Loaded_Times", "A", Kind::Design, Status::None, {"reward:filling:{A}"}},
    {"Ad_Reward_Show_Times", "A", Kind::Design, Status::None, {"reward:show:{A}"}},
    {"NewDesignEvent", "event", Kind::Design, Status::None, {"{event}"}},

    // The rest of the vocabulary (no screen of this game sends these today)
    {"Ad_Inter_Show_Times", "A, L", Kind::Design, Status::None, {"inter:show:{L}:{A}"}},
    {"Ad_Inter_Click_Times", "A", Kind::Design, Status::None, {"inter:click:{A}"}},
    {"Ad_Reward_Click_Times", "A", Kind::Design, Status::None, {"reward:click:{A}"}},
    {"DE_ShopRandom", "", Kind::Design, Status::None, {"homepage:shop:random"}},
    {"DE_ShopSelect", "id", Kind::Design, Status::None, {"homepage:shop:skin_{id}"}},
    {"HomePageGamePageLevelRepeatDead",
     "L, dead",
     Kind::Design,
     Status::None,
     {"homePage:gamePage:repeat:repeat_{L}:{dead}"}},
    {"OnUserEnterMainPageClickButtonDesignEvent", "", Kind::Design, Status::None, {"homePage: enter"}},
    {"OnProgressionClickNextLevel",
     "L",
     Kind::Progression,
     Status::Complete,
     {"resultPage", "next level", "{L}"}},
    {"PE_RankPage", "L", Kind::Progression, Status::Complete, {"rank_page", "{L}"}},
    {"PE_ShopGetCar", "id", Kind::Progression, Status::Start, {"shop_car", "car_{id}"}},
    {"PE_ShopGetControl", "id", Kind::Progression, Status::Start, {"shop_steer", "steer_{id}"}},
    {"PE_ShopGetColor",
     "car, color",
     Kind::Progression,
     Status::Start,
     {"shop_color", "color_{car}_{color}"}},
    {"Guide1_Straight", "", Kind::Progression, Status::Complete, {"guide1_straight", "people"}},
    {"Guide2_Right", "", Kind::Progression, Status::Complete, {"guide2_right", "people"}},
    {"Guide3_Left", "", Kind::Progression, Status::Complete, {"guide3_left", "people"}},
    {"Guide4_Shift", "", Kind::Progression, Status::Complete, {"guide4_shift", "people"}},
    {"Guide5_Revers", "", Kind::Progression, Status::Complete, {"guide5_revers", "people"}},
    {"PE_StartMiniGameTimes", "L, minigame", Kind::Progression, Status::Start, {"game", "{minigame}", "{L}"}},
    {"PE_HeartHitTimes", "L", Kind::Progression, Status::Complete, {"hitheart", "times", "{L}"}},
    {"PE_UndoClick", "L", Kind::Progression, Status::Complete, {"continuePage3", "Undo", "{L}"}},
    {"PE_SkinRewardClick", "b, L", Kind::Progression, Status::Complete, {"Skin_get", "{b?use|no}", "{L}"}},
    {"PE_SKinRewardGet", "L", Kind::Progression, Status::Complete, {"SkinGet_page", "{L}"}},
    {"PE_CoinReviveClick", "b, L", Kind::Progression, Status::Fail, {"continuePage", "{b?gold|no}", "{L}"}},
    {"PE_CoinReive", "L", Kind::Progression, Status::Fail, {"continuePage", "life_get", "{L}"}},
    {"PE_DoubleCoinClick",
     "b, L",
     Kind::Progression,
     Status::Complete,
     {"resultPage", "{b?rewardVideo|no}", "{L}"}},
    {"PE_TreasureClick",
     "b, L",
     Kind::Progression,
     Status::Complete,
     {"treasurePage", "{b?video|no}", "{L}"}},
    {"PE_DoubleCoinGet", "L", Kind::Progression, Status::Complete, {"rewardVideo_page", "{L}"}},
    {"PE_TreasureGet", "L", Kind::Progression, Status::Complete, {"treasureGet_page", "{L}"}},
    {"PE_Skip", "L", Kind::Progression, Status::Complete, {"skip_get", "videoAd", "{L}"}},
    {"PE_ReviveTimeClick", "b, L", Kind::Progression, Status::Fail, {"timePage", "{b?timevideo|no}", "{L}"}},
    {"PE_ReviveTime", "L", Kind::Progression, Status::Fail, {"timevideo_Page", "time_video", "{L}"}},
    {"PE_ChallengeFail",
     "L, timeout",
     Kind::Progression,
     Status::Fail,
     {"continuePage3", "{timeout?time|bomb}", "{L}"}},
    {"RE_ShopGoldBuySteerWheel",
     "id, coin",
     Kind::Resource,
     Status::Sink,
     {"gold", "steer_get", "steer_{id}"},
     "{coin}"},
    {"RE_ShopVideoGotSteerWheel",
     "id",
     Kind::Resource,
     Status::Sink,
     {"videoAd", "steer_get", "steer_{id}"},
     "1"},
    {"RE_ShopVideoGotCar", "id", Kind::Resource, Status::Sink, {"videoAd", "car_get", "car_{id}"}, "1"},
    {"RE_ShopVideoGotColor",
     "car, color",
     Kind::Resource,
     Status::Sink,
     {"videoAd", "color_get", "color_{car}_{color}"},
     "1"},
    {"RE_ShopBuySkin", "id, cost", Kind::Resource, Status::Sink, {"gold", "skin", "skin_{id}"}, "{cost}"},
    {"RE_VideoSkin", "", Kind::Resource, Status::Source, {"skin", "Skin_get", "videoAd"}, "1"},
    {"RE_TimeRevive", "", Kind::Resource, Status::Source, {"time", "continue", "videoAd"}, "5"},
    {"RE_VideoDoubleCoin", "", Kind::Resource, Status::Source, {"chance", "bonus_coins", "videoAd"}, "1"},
    {"RE_VideoTwoKey", "", Kind::Resource, Status::Source, {"key", "key_get", "videoAd"}, "2"},
    {"RE_ShopVideoSkin", "", Kind::Resource, Status::Source, {"skin", "skin_get", "ramdom_video"}, "1"},
    {"RE_CoinRevive", "", Kind::Resource, Status::Source, {"life", "continue", "gold"}, "1"},
    {"RE_VideoSkip", "", Kind::Resource, Status::Source, {"skip", "skip_get", "videoAd"}, "1"},
};

// The names in `params` ("b, L"), in order.
std::vector<std::string_view> ParamNames(std::string_view params) {
    // The names are views into `params`, not copies, so they are valid only as long as that text;
    // for the table's string literals that is the whole run. An empty `params` skips the loop and
    // gives no names, which is how an operation without arguments gets arity 0.
    std::vector<std::string_view> names;
    while (!params.empty()) {
        // For "b, L" the comma is at 1, so "b" is stored and two characters are removed; the inner
        // loop then strips the space and leaves "L". The second pass finds no comma, stores "L"
        // and stops.
        const size_t comma = params.find(',');
        names.push_back(params.substr(0, comma));
        // The last name has no comma after it. Without this break, comma + 1 would wrap round to
        // 0, nothing would be removed and the loop would not end.
        if (comma == std::string_view::npos) break;
        params.remove_prefix(comma + 1);
        while (!params.empty() && params.front() == ' ') params.remove_prefix(1);
    }
    return names;
}

// Copies `text` to the result, replacing each braced slot with the argument whose name it holds.
// Names and arguments pair up by position: names[i] describes args[i]. With names "car" and
// "color" and arguments "3" and "12", "color_{car}_{color}" becomes "color_3_12". A slot that
// matches no name, or whose argument was not passed, adds nothing, and the text around it is kept.
// Each '{' needs a '}' after it, and slots do not nest.
std::string Fill(std::string_view text, const std::vector<std::string_view>& names,
                 std::span<const std::string> args) {
    std::string out;
    while (!text.empty()) {
        const size_t open = text.find('{');
        // When no brace is left, `open` is npos and substr takes the whole remainder, so the text
        // after the last slot is copied here too.
        out += text.substr(0, open);
        // Has to come before the search for '}', because the arithmetic below relies on `open`
        // being a real position.
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open);
        // In "steer_{id}" the braces are at 6 and 9, so the slot starts at 7 and is 9 - 6 - 1 = 2
        // characters long: "id".
        std::string_view slot = text.substr(open + 1, close - open - 1);
        // Moves past the closing brace before the slot is filled in. Argument text goes straight
        // to `out` and is never scanned again, so braces inside an argument are copied as they
        // are.
        text.remove_prefix(close + 1);
        // "{b?yes|no}": a choice by a yes/no argument.
        std::string_view yes, no;
        const bool choice = slot.find('?') != std::string_view::npos;
        if (choice) {
            // For "b?video|no" the '?' is at 1 and the '|' at 7, which gives "video" as the yes
            // text, "no" as the other and "b" as the argument's name. A choice needs its '|' after
            // the '?'.
            const size_t q = slot.find('?'), bar = slot.find('|');
            yes = slot.substr(q + 1, bar - q - 1);
            no = slot.substr(bar + 1);
            // Cut down last, since both choice texts are taken from the full slot by position.
            // What remains is the bare argument name that the loop below compares.
            slot = slot.substr(0, q);
        }
        // Stops at the shorter of the two lists, so missing arguments are not read and surplus
        // ones are ignored. For a choice, only the exact text "true" selects the yes text; "1",
        // "True" or an empty argument selects the other.
        for (size_t i = 0; i < names.size() && i < args.size(); ++i)
            if (names[i] == slot) out += choice ? (args[i] == "true" ? yes : no) : std::string_view(args[i]);
    }
    return out;
}

}  // namespace

// Views the static table itself, so the span stays valid for the whole run and callers have
// nothing to free.
std::span<const CatalogueRow> Catalogue() { return kRows; }

// The argument count is part of the key because one name can have two rows: Ad_Inter_Show_Times
// with one argument fills "inter:show:{A}", with two "inter:show:{L}:{A}". The result points into
// the static table and is not owned by the caller.
const CatalogueRow* FindCatalogueRow(std::string_view name, size_t arity) {
    // Scans in table order and returns the first match, so a later row with the same name and the
    // same number of parameters would never be found. The name is compared first, so `params` is
    // split only for rows that carry it.
    for (const CatalogueRow& r : kRows)
        if (name == r.name && ParamNames(r.params).size() == arity) return &r;
    return nullptr;
}

// Expects the row that FindCatalogueRow returned for this number of arguments; the count is not
// checked again here, and an argument that is not passed leaves its slot blank. For the
// two-argument Ad_Inter_Show_Times, whose params are "A, L", the arguments "X" and "5" give the
// single text "inter:show:5:X": the order follows the slots in the text, not the parameters.
CatalogueEvent FillCatalogueRow(const CatalogueRow& row, std::span<const std::string> args) {
    const std::vector<std::string_view> names = ParamNames(row.params);
    CatalogueEvent e;
    // A row with fewer than three texts leaves the rest of its array null. Those entries are
    // skipped, so the size of e.texts is the number of texts the row really has: one for a design
    // event, up to three for the others.
    for (const char* t : row.texts)
        if (t) e.texts.push_back(Fill(t, names, args));
    // A null value means the event carries no number, which is different from sending 0: e.value
    // then stays empty.
    if (row.value) {
        // The value goes through the same slot filling as the texts, so "{coin}" with the argument
        // "250" becomes 250.0, while a fixed "5" passes through unchanged.
        const std::string v = Fill(row.value, names, args);
        double d = 0;
        // Text that does not parse, such as the empty result of a missing argument, also leaves
        // e.value empty. The texts are already filled by then, so the caller still gets the rest
        // of the event.
        if (FromChars(v.data(), v.data() + v.size(), d).ec == std::errc()) e.value = d;
    }
    return e;
}

}  // namespace pw
