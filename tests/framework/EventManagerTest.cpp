/*
 * Exercises the event bus along its two delivery paths: handler objects built from class
 * descriptions, and methods that receivers describe and register. A send runs the handlers first
 * and then the listeners, and a mismatch or thrown error becomes a log line while delivery goes
 * on. Listeners are read through a static call, handlers through the bus object. Handlers and
 * receivers append to one shared list, cleared before each test, so the order of calls can be
 * compared.
 */
#include "framework/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pw {
namespace {

std::vector<std::string> g_calls;

class FailingHandler : public AEvent {
public:
    void Run() override {
        // Recorded before the throw, so the list proves that the handler was reached.
        g_calls.push_back("failing");
        throw std::runtime_error("handler broke");
    }
};

class NumberHandler : public AEventOf<int> {
public:
    void Run(const int& a) override { g_calls.push_back("number " + std::to_string(a)); }
};

struct NotAHandler {};

// A receiver with a no-argument, a one-argument and a two-parameter method.
class Receiver : public IEventReceiver {
public:
    explicit Receiver(std::string tag) : m_tag(std::move(tag)) {}
    // OnPing carries two marks and is listed under both events. OnTwo has two parameters and no
    // callable, and Unmarked names no event, so neither is ever called. The lambdas capture this,
    // so a receiver has to stay alive while it can still be sent events.
    std::vector<EventMethod> EventMethods() override {
        return {
            EventMethod::NoArg("OnPing", {{"Ping"}, {"Both"}},
                               [this] { g_calls.push_back(m_tag + ".OnPing"); }),
            EventMethod::OneArg("OnData", {{"Both"}},
                                [this](const std::any& a) {
                                    // The cast needs an exact std::string; a bare literal would be
                                    // held as a const char* and make it throw.
                                    g_calls.push_back(m_tag + ".OnData " + std::any_cast<std::string>(a));
                                }),
            EventMethod{"OnTwo", {{"Ping"}}, 2, {}, {}},
            EventMethod::NoArg("Unmarked", {}, [this] { g_calls.push_back(m_tag + ".Unmarked"); }),
        };
    }

private:
    std::string m_tag;
};

class ReceiverComponent : public ComponentOf<ReceiverComponent>, public IEventReceiver {
public:
    std::vector<EventMethod> EventMethods() override {
        return {EventMethod::NoArg("OnPing", {{"Ping"}}, [] { g_calls.push_back("component.OnPing"); })};
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(EventManagerTest, StartUpScanFindsTheTestHandlerWhichLogsTestOnce) {
    LogCapture log;
    EventManager bus;
    // Nothing was passed to Init: creating the bus has already run the scan that finds this
    // handler.
    bus.Send("EventName.Test");
    int tests = 0;
    for (const std::string& line : log.Lines()) tests += line == "test";
    EXPECT_EQ(tests, 1);
    bus.Send("Rate");  // nobody answers outside the framework's module: sent to nobody, no log
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(EventManagerTest, ClassesThatAreNotHandlersAreLoggedAndSkipped) {
    LogCapture log;
    EventManager bus;
    // The second class has two marks and the first lacks the handler base, so X ends up with one
    // handler and not two.
    bus.Init({EventHandlerClassOf<NotAHandler>("NotAHandler", {{"X"}}),
              EventHandlerClassOf<NumberHandler>("NumberHandler", {{"X"}, {"Y"}})});
    EXPECT_TRUE(log.Contains("NotAHandler 没有继承IEvent"));
    ASSERT_EQ(bus.Handlers("X").size(), 1u);
    EXPECT_EQ(bus.Handlers("X")[0], bus.Handlers("Y")[0]);  // one instance under both marks
    EXPECT_TRUE(bus.Handlers("EventName.Test").empty());    // Init cleared the earlier scan
}

TEST_F(EventManagerTest, ListenersAreCalledByArityAndRegisteringTwiceAddsEachOnce) {
    EventManager bus;
    Receiver a("a"), b("b");
    bus.Register(a);
    bus.Register(b);
    bus.Register(a);
    EXPECT_EQ(EventManager::Listeners("Ping").size(), 2u);  // OnTwo skipped, duplicates refused
    // OnPing and OnData of both receivers make four; the second registration of the first one adds
    // nothing.
    EXPECT_EQ(EventManager::Listeners("Both").size(), 4u);

    bus.Send("Ping");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnPing", "b.OnPing"}));

    // Each arity is called by its own send; the other one is a logged failure that stops nobody.
    struct Case {
        bool withData;
        std::vector<std::string> calls;
    };
    // Without data the two OnPing methods run and the two OnData methods each log a failure; with
    // data it is the other way round. Hence two calls and two log lines in either case.
    for (const Case& c : {Case{false, {"a.OnPing", "b.OnPing"}}, Case{true, {"a.OnData x", "b.OnData x"}}}) {
        LogCapture log;
        g_calls.clear();
        if (c.withData)
            bus.Send("Both", std::string("x"));
        else
            bus.Send("Both");
        EXPECT_EQ(g_calls, c.calls) << "with data " << c.withData;
        EXPECT_EQ(log.Lines().size(), 2u) << "one failure per listener of the other arity";
    }

    bus.Unregister(a);
    g_calls.clear();
    bus.Send("Ping");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnPing"}));
}

TEST_F(EventManagerTest, AFailingHandlerDoesNotStopTheListeners) {
    EventManager bus;
    bus.Init({EventHandlerClassOf<FailingHandler>("FailingHandler", {{"Ping"}}),
              EventHandlerClassOf<NumberHandler>("NumberHandler", {{"Num"}})});
    Receiver a("a");
    bus.Register(a);
    {
        LogCapture log;
        bus.Send("Ping");
        // The handler's error is caught and logged before the listener gets its turn.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"failing", "a.OnPing"}));
        EXPECT_TRUE(log.Contains("handler broke"));
    }
    // A no-data handler sent data: a not-implemented error, and the one-argument listeners still run.
    {
        LogCapture log;
        g_calls.clear();
        bus.Send("Ping", std::string("y"));
        EXPECT_TRUE(log.Contains("not implemented"));
    }
    // A typed handler: the right type runs it, another type is a conversion failure.
    struct Case {
        std::any data;
        std::vector<std::string> calls;
        bool logged;
    };
    // The text "7" is not parsed into a number: the held type has to be the handler's own, so this
    // case logs a failure and calls nothing.
    for (const Case& c : {Case{7, {"number 7"}, false}, Case{std::string("7"), {}, true}}) {
        LogCapture log;
        g_calls.clear();
        bus.Send("Num", c.data);
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(log.Contains("does not convert"), c.logged);
    }
}

TEST_F(EventManagerTest, UnregisterDropsListenersOfDestroyedComponents) {
    EventManager bus;
    GameObject* go = GameObject::Create("listener");
    auto* comp = go->AddComponent<ReceiverComponent>();
    Receiver kept("kept");
    bus.Register(*comp);
    bus.Register(kept);
    Destroy(go);
    // Destroy only requests the removal; the flush carries it out, so that the component is really
    // gone before the sweep.
    engine.FlushDestroyed();
    // The destroyed component was never unregistered itself, so the list can only be empty if this
    // call removes its entry as well.
    bus.Unregister(kept);  // any unregister sweeps the dead owners too
    EXPECT_TRUE(EventManager::Listeners("Ping").empty());
}

}  // namespace
}  // namespace pw
