#pragma once
// Scripts: components with per-frame callbacks, routines and delayed named calls.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/motion/Routine.h"

namespace pw {

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o) {}
    ~Behaviour() override;

    bool IsScript() const override { return true; }

    // Frame callbacks (see Component.h for the order).
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    /// The application went to the background (true) or came back (false); see Engine::SetApplicationPaused.
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool started() const { return m_started; }

    /// Starts a routine bound to this behaviour; it runs now up to its first wait. Refused (logged,
    /// empty handle) when the object is not active, as the routine could never run.
    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(RoutineHandle h);
    void StopAllCoroutines();

    /// Calls `fn` after `delay` seconds of game time, under `name`.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

private:
    friend class Engine;
    void OnBecameLive() override;
    void OnBecameIdle() override;

    bool m_started = false;
    size_t m_slot = static_cast<size_t>(-1);  // index in the engine's update list
};

/// Base for a script type T: provides Clone through T's copy constructor.
template <class T, class Base = Behaviour>
using BehaviourOf = ComponentOf<T, Base>;

}  // namespace pw
