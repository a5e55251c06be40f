#pragma once
// The tutorial overlay of the first two levels. Stand-in until the screens land: every report of
// a player action is recorded in the CallLog ("GuideScreen.OnOpenDoor") and no hint is shown.
#include "platform/Behaviour.h"

namespace pw {

class GuideScreen : public BehaviourOf<GuideScreen> {
public:
    /// The registered overlay, or none (at most one at a time).
    static GuideScreen* Instance;

    void Awake() override;
    void OnDestroy() override;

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
