#pragma once
// The framework's event bus, reached through Game::EventManager(). No component of the game
// registers with it or sends through it yet; until the bus is built this holds no handlers and a
// send reaches nobody.
#include <string>

namespace pw {

class EventManager {
public:
    /// Made by Game::EventManager() on first access; starts empty and runs Init.
    EventManager();

    /// Clears the handlers and listeners (there are none yet).
    void Init();
    /// Sends `type` to its handlers and listeners: nobody is registered yet, so nothing is called.
    void Send(const std::string& type);

    /// How many times Init has run (for tests of the registry).
    int InitCount() const { return m_initCount; }

private:
    int m_initCount = 0;
};

}  // namespace pw
