/*
 * Checks that a relay component passes each animation callback on to its wired listener, and that
 * the wiring survives copying. Listeners are added on a detached prototype, the prototype is
 * instantiated through its relay, and the copy's callbacks are then raised directly. The strings
 * recorded by the receiver show which object was reached and in what order.
 */
#include "framework/AnimationEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {
namespace {

// A receiver wired in the scene.
class Receiver : public BehaviourOf<Receiver> {
public:
    std::vector<std::string> calls;
    void Event(int v) { calls.push_back("event " + std::to_string(v)); }
    void Finished() { calls.push_back("finished"); }
    void Msgid(int v) { calls.push_back("msgid " + std::to_string(v)); }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): an event listener takes its argument by value
    void Msg(std::string m) { calls.push_back("msg " + m); }
};

TEST(AnimationEventTest, RelaysEachEventWithItsArgumentAndMovesWithACopy) {
    Engine engine;
    auto prototype = GameObject::CreateDetached("coin");
    auto* relay = prototype->AddComponent<G::AnimationEvent>();
    auto* receiver = prototype->AddComponent<Receiver>();
    relay->onAnimEvent.AddListener(receiver, &Receiver::Event);
    relay->onAnimFinished.AddListener(receiver, &Receiver::Finished);
    relay->onAnimFinishedMsgid.AddListener(receiver, &Receiver::Msgid);
    relay->onAnimFinishedMsg.AddListener(receiver, &Receiver::Msg);

    G::AnimationEvent* copy = Instantiate(*relay);
    copy->OnAnimEvent(3);
    copy->OnAnimFinished();
    copy->OnAnimFinishedMsgid(7);
    copy->OnAnimFinishedMsg("done");
    EXPECT_EQ(copy->GetComponent<Receiver>()->calls,
              (std::vector<std::string>{"event 3", "finished", "msgid 7", "msg done"}));
    // The prototype's own receiver has to stay empty: a listener still bound to the old object
    // would put the four entries here instead of in the copy.
    EXPECT_TRUE(receiver->calls.empty());

    auto* unwired = GameObject::Create("plain")->AddComponent<G::AnimationEvent>();
    unwired->OnAnimFinishedMsg("nobody listens");  // nothing set: nothing happens
}

}  // namespace
}  // namespace pw
