#include "screens/FailScreen.h"

#include "framework/CallLog.h"
#include "gameplay/GamePlay.h"

namespace pw {

void FailScreen::Start() { CallLog::Call("FailScreen.Start"); }

void FailScreen::OnClickRetry() {
    CallLog::Call("FailScreen.OnClickRetry");
    if (GamePlay::Instance) GamePlay::Instance->Restart();
}

}  // namespace pw
