#pragma once
// The tutorial overlay of the first two levels. Gameplay components report each player action to
// it through the HUD (GameScreen::Guide). Until the tutorial is built it only records each report in
// the CallLog ("GuideScreen.OnOpenDoor") and shows no hint.
#include "screens/UISingletonScreen.h"

namespace pw {

class GuideScreen final : public BehaviourOf<GuideScreen, UISingletonScreen<GuideScreen>> {
public:
    void OnStartGame();
    void OnGameFinish();
    void OnOpenDoor();
    void OnOpenBox();
    void OnSelectBasket();
    void OnPlaceObject();
    void OnClickUndo();
    void OnErase();
    void OnScrollBasketList();
};

}  // namespace pw
