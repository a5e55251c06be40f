#include "screens/SkinReward.h"

#include "framework/CallLog.h"

namespace pw {

void SkinReward::OnEnable() { CallLog::Call("SkinReward.OnEnable"); }

}  // namespace pw
