#include "screens/GuideScreen.h"

#include "framework/CallLog.h"

namespace pw {

void GuideScreen::OnStartGame() { CallLog::Call("GuideScreen.OnStartGame"); }
void GuideScreen::OnGameFinish() { CallLog::Call("GuideScreen.OnGameFinish"); }
void GuideScreen::OnOpenDoor() { CallLog::Call("GuideScreen.OnOpenDoor"); }
void GuideScreen::OnOpenBox() { CallLog::Call("GuideScreen.OnOpenBox"); }
void GuideScreen::OnSelectBasket() { CallLog::Call("GuideScreen.OnSelectBasket"); }
void GuideScreen::OnPlaceObject() { CallLog::Call("GuideScreen.OnPlaceObject"); }
void GuideScreen::OnClickUndo() { CallLog::Call("GuideScreen.OnClickUndo"); }
void GuideScreen::OnErase() { CallLog::Call("GuideScreen.OnErase"); }
void GuideScreen::OnScrollBasketList() { CallLog::Call("GuideScreen.OnScrollBasketList"); }

}  // namespace pw
