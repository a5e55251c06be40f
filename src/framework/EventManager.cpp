#include "framework/EventManager.h"

namespace pw {

EventManager::EventManager() { Init(); }

void EventManager::Init() { ++m_initCount; }

void EventManager::Send(const std::string&) {}

}  // namespace pw
