#include "profile/LevelManager1.h"

namespace pw {

void LevelManager1::Init() {}

}  // namespace pw
