/*
 * Delivers events, named by a type text, to two kinds of receiver: handler objects created from
 * class descriptions in Init, and methods of live objects added by Register. Handlers are held by
 * the manager, while the listener table is owned by the engine and shared by the managers that use
 * it. A send runs the handlers of the type first and then its listeners, each guarded so that one
 * exception does not stop the rest. Init empties both tables, so objects must register after it.
 */
#include "framework/EventManager.h"

#include <algorithm>
#include <exception>

#include "framework/TestEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pw {

EventManager::ListenerMap& EventManager::listeners() {
    struct Shared {
        ListenerMap map;
    };
    return Engine::Get().Own<Shared>().map;
}

// Building a manager runs Init, which also clears listeners registered earlier on the same engine.
EventManager::EventManager() { Init(); }

const std::vector<EventHandlerClass>& EventManager::FrameworkClasses() {
    static const std::vector<EventHandlerClass> classes = {
        EventHandlerClassOf<TestEvent>("TestEvent", {{"EventName.Test"}}),
    };
    return classes;
}

void EventManager::Init() { Init(FrameworkClasses()); }

void EventManager::Init(const std::vector<EventHandlerClass>& module) {
    ++m_initCount;
    allEvents.clear();
    listeners().clear();
    for (const EventHandlerClass& cls : module) {
        if (cls.marks.empty()) continue;
        // One instance serves all marks of its class. A missing `create` or a null result is
        // logged, and the remaining classes still load.
        std::shared_ptr<IEvent> instance = cls.create ? cls.create() : nullptr;
        if (!instance) {
            Log().error("{} 没有继承IEvent", cls.name);
            continue;
        }
        for (const GEventAttribute& mark : cls.marks) AddHandler(mark.Type, instance);
    }
}

void EventManager::AddHandler(const std::string& type, std::shared_ptr<IEvent> handler) {
    auto& list = allEvents[type];
    // Compares pointers: marks A, A, B put the instance once under A and once under B.
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(std::move(handler));
}

void EventManager::Register(IEventReceiver& obj) {
    auto* component = dynamic_cast<Component*>(&obj);
    for (EventMethod& m : obj.EventMethods()) {
        if (m.parameterCount > 1 || m.marks.empty()) continue;
        for (const GEventMethodAttribute& mark : m.marks) {
            auto& list = listeners()[mark.Type];
            // A listener is identified by owner, method name and whether it takes an argument.
            // Registering again adds nothing, yet a no-argument and a one-argument method of the
            // same name can both stay.
            const bool present = std::any_of(list.begin(), list.end(), [&](const EventListener& l) {
                return l.obj == &obj && l.method == m.name &&
                       (m.parameterCount == 0 ? bool(l.funcDelegate) : bool(l.funcOneParamDelegate));
            });
            if (present) continue;
            EventListener l;
            l.obj = &obj;
            l.component = component;
            l.isComponent = component != nullptr;
            l.type = mark.Type;
            l.method = m.name;
            if (m.parameterCount == 0)
                l.funcDelegate = m.noArg;
            else
                l.funcOneParamDelegate = m.oneArg;
            list.push_back(std::move(l));
        }
    }
}

void EventManager::Unregister(const IEventReceiver& obj) {
    for (auto& [type, list] : listeners()) {
        std::erase_if(list, [&](const EventListener& l) {
            // Besides the object's own entries, this sweeps out those of destroyed components. The
            // isComponent flag is needed because `component` is null for a plain receiver as well.
            return l.obj == nullptr || l.obj == &obj || (l.isComponent && !l.component);
        });
    }
}

std::vector<std::shared_ptr<IEvent>> EventManager::Handlers(const std::string& type) const {
    auto it = allEvents.find(type);
    return it == allEvents.end() ? std::vector<std::shared_ptr<IEvent>>{} : it->second;
}

const std::vector<EventListener>& EventManager::Listeners(const std::string& type) {
    static const std::vector<EventListener> none;
    auto it = listeners().find(type);
    // `none` is static so that the returned reference outlives the call; find, unlike [], adds no
    // empty list for an unknown type.
    return it == listeners().end() ? none : it->second;
}

void EventManager::Send(const std::string& type) { SendImpl(type, nullptr); }
void EventManager::Send(const std::string& type, const std::any& a) { SendImpl(type, &a); }

namespace {
// Runs one receiver on its own: whatever it raises is logged and the send goes on.
template <class Fn>
void RunGuarded(const std::string& type, const std::string& who, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log().error("EventManager: '{}' failed in {}: {}", type, who, e.what());
    } catch (...) {
        Log().error("EventManager: '{}' failed in {}: unknown failure", type, who);
    }
}
}  // namespace

// `a` is null for a send without an argument, which keeps that case apart from an empty std::any.
void EventManager::SendImpl(const std::string& type, const std::any* a) {
    // Copies: a receiver may register or unregister while the send is under way.
    const std::vector<std::shared_ptr<IEvent>> handlers = Handlers(type);
    for (const auto& h : handlers) {
        RunGuarded(type, "a handler", [&] {
            if (a)
                h->Handle(*a);
            else
                h->Handle();
        });
    }
    // Copied only after the handlers have run: a listener that a handler registers for this type
    // is called in this send, one that a listener registers waits for the next.
    const std::vector<EventListener> targets = Listeners(type);
    for (const EventListener& l : targets) {
        RunGuarded(type, "listener " + l.method, [&] {
            if (a) {
                // Thrown inside the guard, so a mismatch between send and listener ends as a log
                // entry and the next listener still runs.
                if (!l.funcOneParamDelegate) throw std::invalid_argument("the listener takes no argument");
                l.funcOneParamDelegate(*a);
            } else {
                if (!l.funcDelegate) throw std::invalid_argument("the listener needs an argument");
                l.funcDelegate();
            }
        });
    }
}

}  // namespace pw
