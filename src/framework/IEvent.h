#pragma once
// Event handlers of the framework's bus (EventManager). A handler answers an event type with or
// without one data argument; the abstract bases turn the form a handler does not take into a
// failure that the bus logs.
#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace pw {

/// Raised by a handler asked for the form (with or without data) it does not take.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// An event handler: called by the bus without data or with one argument of any type.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    virtual void Handle(const std::any& a) = 0;
};

/// A handler of events without data: Handle() runs Run(); Handle(a) fails.
class AEvent : public IEvent {
public:
    void Handle() override { Run(); }
    void Handle(const std::any&) override {
        throw NotImplementedError("event handler takes no data: Handle(a) is not implemented");
    }
    virtual void Run() = 0;
};

/// A handler of events that carry a T (the bus's AEvent<T>; C++ cannot give a class and a template
/// one name): Handle(a) runs Run(a) when `a` holds a T and fails with a
/// conversion error otherwise; Handle() fails.
template <class T>
class AEventOf : public IEvent {
public:
    void Handle() override {
        throw NotImplementedError("event handler needs data: Handle() is not implemented");
    }
    void Handle(const std::any& a) override {
        const T* value = std::any_cast<T>(&a);
        if (!value)
            throw std::invalid_argument(std::string("event data of type ") + a.type().name() +
                                        " does not convert to " + typeid(T).name());
        Run(*value);
    }
    virtual void Run(const T& a) = 0;
};

}  // namespace pw
