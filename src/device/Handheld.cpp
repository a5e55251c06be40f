#include "device/Handheld.h"

#include "framework/CallLog.h"

namespace pw {

void Handheld::Vibrate() { CallLog::Call("Handheld.Vibrate"); }

}  // namespace pw
