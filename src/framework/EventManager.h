#pragma once
// The framework's publish-and-subscribe bus keyed by event-type texts, reached through
// Game::EventManager(). Two kinds of receiver: handler objects (IEvent) made at Init from the
// handler classes of the framework's own module, and listener methods of live objects that register
// themselves. Send calls every handler of the type, then every listener, in registration order; a
// failure in one is logged with its text and the others still run.
//
// C++ has no class scan: a module lists its handler classes (EventHandlerClass, made with
// EventHandlerClassOf<T>) and Init walks the framework's list, FrameworkClasses().
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/EventListener.h"
#include "framework/GEventAttribute.h"
#include "framework/IEvent.h"

namespace pw {

/// A handler class as the start-up scan sees it: its name, its marks and its parameterless
/// constructor. `create` returns none when the class does not implement IEvent.
struct EventHandlerClass {
    std::string name;
    std::vector<GEventAttribute> marks;
    std::function<std::shared_ptr<IEvent>()> create;
};

/// The entry of class T under `name` with `marks`.
template <class T>
EventHandlerClass EventHandlerClassOf(std::string name, std::vector<GEventAttribute> marks) {
    return {std::move(name), std::move(marks), []() -> std::shared_ptr<IEvent> {
                if constexpr (std::is_base_of_v<IEvent, T>)
                    return std::make_shared<T>();
                else
                    return nullptr;
            }};
}

class EventManager {
public:
    /// Made by Game::EventManager() on first access; starts empty and runs Init.
    EventManager();

    /// The handler classes of the framework's own module (the start-up scan's reach).
    static const std::vector<EventHandlerClass>& FrameworkClasses();

    /// Clears the handlers and the shared listeners, then registers one instance of every class of
    /// FrameworkClasses() under each of its marks.
    void Init();
    /// The same over `module` (tests scan their own classes). A class that does not implement
    /// IEvent is logged as an error ("<name> 没有继承IEvent") and not registered.
    void Init(const std::vector<EventHandlerClass>& module);

    /// Appends a listener for every mark of every method of `obj` with no or one parameter (methods
    /// with more are skipped); a listener equal to one already there (same owner, type and method)
    /// is not added again.
    void Register(IEventReceiver& obj);
    /// Removes the listeners of `obj`, of no owner, and of components that no longer exist; the rest
    /// keep their order.
    void Unregister(const IEventReceiver& obj);

    /// Calls Handle() on every handler of `type`, then the no-argument function of every listener
    /// of `type`. A type nobody registered is sent to nobody and logs nothing.
    void Send(const std::string& type);
    /// The same with Handle(a) and the one-argument functions, called with `a`.
    void Send(const std::string& type, const std::any& a);

    /// The handlers registered under `type`, in order.
    std::vector<std::shared_ptr<IEvent>> Handlers(const std::string& type) const;
    /// The listeners registered under `type` (shared by every manager), in order.
    static const std::vector<EventListener>& Listeners(const std::string& type);

    /// How many times Init has run (for tests of the registry).
    int InitCount() const { return m_initCount; }

private:
    void AddHandler(const std::string& type, std::shared_ptr<IEvent> handler);
    void SendImpl(const std::string& type, const std::any* a);

    std::map<std::string, std::vector<std::shared_ptr<IEvent>>> allEvents;
    // One listener map for every manager, as the bus is one per game: kept by the current engine.
    using ListenerMap = std::map<std::string, std::vector<EventListener>>;
    static ListenerMap& listeners();
    int m_initCount = 0;
};

}  // namespace pw
