/*
 * Hands a script's routines and delayed calls to the engine's scheduler, with the behaviour itself
 * as the key for stopping them. Going live or idle joins or leaves the engine's update list and by
 * itself stops no routine; the destructor leaves the list and cancels both kinds of work.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/RoutineScheduler.h"

namespace pw {

Behaviour::~Behaviour() {
    // A behaviour can be destroyed when no engine exists, and then there is no list or scheduler
    // to leave.
    if (Engine::Exists()) {
        Engine::Get().UnregisterBehaviour(this);
        Engine::Get().routines().StopAll(this);
        Engine::Get().routines().CancelInvokes(this);
    }
}

void Behaviour::OnBecameLive() { Engine::Get().RegisterBehaviour(this); }

void Behaviour::OnBecameIdle() { Engine::Get().UnregisterBehaviour(this); }

RoutineHandle Behaviour::StartCoroutine(Routine r) {
    if (!gameObject().activeInHierarchy()) {
        Log().warn("Coroutine couldn't be started because the game object '{}' is inactive",
                   gameObject().name());
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(r));
}

void Behaviour::StopCoroutine(RoutineHandle h) { Engine::Get().routines().Stop(h); }

void Behaviour::StopAllCoroutines() {
    if (Engine::Exists()) Engine::Get().routines().StopAll(this);
}

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    Engine::Get().routines().Invoke(this, name, delay, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().routines().CancelInvoke(this, name); }

void Behaviour::CancelInvoke() { Engine::Get().routines().CancelInvokes(this); }

bool Behaviour::IsInvoking(const std::string& name) const {
    return Engine::Get().routines().IsInvoking(this, name);
}

}  // namespace pw
