#include "screens/CompleteScreen.h"

#include "framework/CallLog.h"

namespace pw {

void CompleteScreen::OnEnable() { CallLog::Call("CompleteScreen.OnEnable"); }

}  // namespace pw
