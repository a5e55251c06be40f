/*
 * Both commands are read-outs: each handler builds an ordered JSON object when the command runs
 * and hands it to CommandResult::Ok, which makes it the fields of the answer. Nothing is kept
 * between calls, as the values come afresh from the engine's device services, the user profile,
 * the audio listener, the current guide and the current game. The one action is the `rate`
 * argument, which runs a RateEvent before the device state is read.
 */
#include "app/DeviceCommands.h"

#include <string>
#include <string_view>

#include "app/Console.h"
#include "app/GameConsoleHost.h"
#include "device/RateEvent.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HudAccess.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/system/DeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Game.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

Json DeviceState() {
    DeviceServices& device = Engine::Get().device();
    // Starting from an explicit array makes an empty journal answer [] where a default Json would
    // answer null; the two lists below do the same.
    Json effects = Json::array();
    for (const DeviceServices::Effect& e : device.Journal())
        effects.push_back({{"effect", e.text}, {"frame", e.frame}});
    Json sounds = Json::array();
    for (const DeviceServices::Sound& s : device.SoundsPlayed())
        sounds.push_back({{"name", s.name}, {"volume", s.volume}, {"frame", s.frame}});
    Json reminders = Json::array();
    for (const ScheduledNotification& n : device.notifications->Scheduled())
        reminders.push_back({{"title", n.Title},
                             {"text", n.Text},
                             {"fireTime", FormatDateTime(n.FireTime)},
                             {"repeatSeconds", n.RepeatInterval.count()},
                             {"channel", n.ChannelId}});
    return {{"settings",
             {{"sound", Game::User().SoundEnable.Value()},
              {"vibration", Game::User().VibratorEnable.Value()},
              {"masterVolume", AudioListener::volume()}}},
            {"sounds", sounds},
            {"effects", effects},
            {"reminders", reminders},
            {"desktop", device.desktop()}};
}

Json GuideState() {
    GuideScreen* g = CurrentGuide();
    // Without a guide the answer is the single field "guide": null, and none of the fields below
    // appear.
    if (!g) return {{"guide", nullptr}};
    // Stays null unless the anchor exists, the hand has a target and the hint is visible.
    Json hand = nullptr;
    // Where the hand is drawn (its fingertip on the anchor's point), in screen pixels as `point`
    // answers: what a player sees, not only what the guide aims at.
    if (RectTransform* anchor = g->HandAnchor.get(); anchor && g->HandTarget() && g->IsHintVisible()) {
        // A rect spanning (100, 200) to (140, 260) answers [120, 230].
        const glm::vec2 at = anchor->ScreenRect().center();
        hand = Json::array({at.x, at.y});
    }
    const std::string caption = g->Caption ? g->Caption->text() : "";
    // Level 0 stands for no running GamePlay. While the hint is hidden the caption is blanked, but
    // "hint" still reports the current one.
    return {{"level", GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0},
            {"hint", g->CurrentHint()},
            {"visible", g->IsHintVisible()},
            {"caption", g->IsHintVisible() ? caption : ""},
            {"hand", hand},
            {"undoFinger", g->IsFingerVisible()},
            {"steps",
             {{"openDoor", g->m_hasOpenDoor},
              {"openBox", g->m_hasOpenBox},
              {"selectBasket", g->m_hasSelectBasket},
              {"placeObject", g->m_hasPlaceObject},
              {"clickUndo", g->m_hasClickUndo},
              {"erase", g->m_hasErase},
              {"scrollBasketList", g->m_hasScrollBasketList}}}};
}

}  // namespace

void RegisterDeviceCommands(Console& console, GameConsoleHost&) {
    // The table checks the count of 0 to 1 before the handler runs, so a[0] is read only when it
    // exists.
    console.Add({"device", 0, 1, "device [rate]", [](const CommandArgs& a) {
                     if (a.size() == 1) {
                         // An unknown word fails before anything runs; `device foo` answers
                         // "device: unknown action 'foo' (rate)".
                         if (a[0] != "rate")
                             return CommandResult::Fail("unknown action '" + a[0] + "' (rate)");
                         RateEvent().Run();  // opens the store page only in a player's window
                     }
                     // Read after the rate event, so whatever that call records before returning
                     // is already in this answer.
                     return CommandResult::Ok(DeviceState());
                 }});
    console.Add({"guide", 0, 0, "guide", [](const CommandArgs&) { return CommandResult::Ok(GuideState()); }});
}

}  // namespace pw
