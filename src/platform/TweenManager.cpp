/*
 * Gives the manager default construction and destruction; an update does nothing.
 */
#include "platform/TweenManager.h"

namespace pw {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update() {}
}  // namespace pw
