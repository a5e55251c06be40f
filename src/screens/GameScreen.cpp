#include "screens/GameScreen.h"

#include "framework/CallLog.h"
#include "gameplay/LevelManager.h"
#include "platform/GameObject.h"
#include "screens/GuideScreen.h"

namespace pw {

void GameScreen::Show() { CallLog::Call("GameScreen.Show"); }
void GameScreen::Hide() {
    CallLog::Call("GameScreen.Hide");
    gameObject().SetActive(false);
}
void GameScreen::SetLevel(int lv) { CallLog::Call("GameScreen.SetLevel", lv); }
void GameScreen::SetScore(int score) { CallLog::Call("GameScreen.SetScore", score); }
void GameScreen::SetProgresss(float p, bool smooth) { CallLog::Call("GameScreen.SetProgresss", p, smooth); }
void GameScreen::OnGameStart() { CallLog::Call("GameScreen.OnGameStart"); }
void GameScreen::OnGameRunning() { CallLog::Call("GameScreen.OnGameRunning"); }
void GameScreen::OnPlaceObject() { CallLog::Call("GameScreen.OnPlaceObject"); }
void GameScreen::CanNextLevel(bool b) { CallLog::Call("GameScreen.CanNextLevel", b); }
void GameScreen::PlayResetNotify() { CallLog::Call("GameScreen.PlayResetNotify"); }

void GameScreen::CanceUndo() {
    CallLog::Call("GameScreen.CanceUndo");
    if (LevelManager::Instance && LevelManager::Instance->IsEraseMode) OnClickUndo();
}

void GameScreen::OnClickUndo() {
    CallLog::Call("GameScreen.OnClickUndo");
    if (LevelManager::Instance) LevelManager::Instance->IsEraseMode = !LevelManager::Instance->IsEraseMode;
    if (GuideScreen* g = Guide.get()) g->OnClickUndo();
}

}  // namespace pw
