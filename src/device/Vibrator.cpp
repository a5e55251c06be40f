#include "device/Vibrator.h"

#include "framework/CallLog.h"

namespace pw {

void Vibrator::VibratorLight() { CallLog::Call("Vibrator.VibratorLight"); }
void Vibrator::VibratorMedium() { CallLog::Call("Vibrator.VibratorMedium"); }
void Vibrator::VibratorHeavy() { CallLog::Call("Vibrator.VibratorHeavy"); }

}  // namespace pw
