#pragma once
// Listener methods of live objects on the bus: how an object declares its marked methods and what
// the bus keeps for each mark.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/GEventAttribute.h"
#include "platform/core/Object.h"

namespace pw {

class Component;

/// A listener without arguments.
using EventDelegate = std::function<void()>;
/// A listener with one argument of any type.
using EventOneParamDelegate = std::function<void(const std::any& eventData)>;

/// One method of an object as the bus sees it: its name (the method's identity), its marks, how
/// many parameters it takes and the function bound to the object for that count. Methods with more
/// than one parameter are listed with their count and no function; the bus skips them.
struct EventMethod {
    std::string name;
    std::vector<GEventMethodAttribute> marks;
    int parameterCount = 0;
    EventDelegate noArg;
    EventOneParamDelegate oneArg;

    static EventMethod NoArg(std::string name, std::vector<GEventMethodAttribute> marks, EventDelegate fn) {
        return {std::move(name), std::move(marks), 0, std::move(fn), {}};
    }
    static EventMethod OneArg(std::string name, std::vector<GEventMethodAttribute> marks,
                              EventOneParamDelegate fn) {
        return {std::move(name), std::move(marks), 1, {}, std::move(fn)};
    }
};

/// An object that can register with the bus: it lists its methods, marked or not.
class IEventReceiver {
public:
    virtual ~IEventReceiver() = default;
    virtual std::vector<EventMethod> EventMethods() = 0;
};

/// What the bus keeps per mark of a registered method.
struct EventListener {
    const IEventReceiver* obj = nullptr;  ///< the owner (compared, never called through)
    Ref<Component> component;             ///< the owner when it is a component, to notice its end
    bool isComponent = false;
    std::string type;
    std::string method;  ///< the method's name: two listeners of one owner and type are equal by it
    EventDelegate funcDelegate;
    EventOneParamDelegate funcOneParamDelegate;
};

}  // namespace pw
