/*
 * Checks that Event runs listeners in the order they were added, holds back changes made inside a
 * call until the next one, and loses no entry when threads add at once. A listener is filed under
 * an address, and one address may hold several registrations, which Remove takes off one by one.
 * Most checks read the strings that the listeners append to a local vector.
 */
#include "framework/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace pw {
namespace {

TEST(EventTest, ListenersRunInOrderAndRemoveTakesTheMostRecentRegistration) {
    Event<int> event;
    std::vector<std::string> calls;
    int a = 0, b = 0;  // keys
    event.Add(&a, [&](int v) { calls.push_back("a1:" + std::to_string(v)); });
    event.Add(&b, [&](int v) { calls.push_back("b:" + std::to_string(v)); });
    event.Add(&a, [&](int v) { calls.push_back("a2:" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:1", "b:1", "a2:1"}));

    calls.clear();
    event.Remove(&a);      // the second registration of a
    event.Remove(&calls);  // never registered: nothing happens
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:2", "b:2"}));
    // Two removals for the one registration left: the first takes a1, the second finds nothing, so
    // only b is counted.
    event.Remove(&a);
    event.Remove(&a);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ChangesDuringACallTakeEffectFromTheNextCall) {
    Event<> event;
    std::vector<std::string> calls;
    int self = 0, late = 0, other = 0;
    event.Add(&self, [&] {
        calls.push_back("self");
        event.Add(&late, [&] { calls.push_back("late"); });
        event.Remove(&other);
    });
    event.Add(&other, [&] { calls.push_back("other"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    // With self gone, the second call adds no further late; other was removed during the first, so
    // late runs alone.
    event.Remove(&self);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST(EventTest, RegistrationFromSeveralThreadsLosesNone) {
    Event<int> event;
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&event] {
            for (int i = 0; i < 500; ++i) event.Add(&event, [](int) {});
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(event.Count(), 4000u);
}

}  // namespace
}  // namespace pw
