#include "screens/ReviveScreen.h"

#include "framework/CallLog.h"

namespace pw {

void ReviveScreen::OnEnable() { CallLog::Call("ReviveScreen.OnEnable"); }

}  // namespace pw
