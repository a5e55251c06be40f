/*
 * Replaces the engine's gravity on one body with an acceleration applied each physics step, so the
 * pull doesn't depend on the body's mass.
 */
#include "gameplay/CustomGravity.h"

#include "platform/physics/Rigidbody.h"

namespace pw {

void CustomGravity::RemapRefs(const CloneMap& map) { map.Remap(rb); }

void CustomGravity::Start() {
    if (Rigidbody* body = rb.get()) body->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
    if (Rigidbody* body = rb.get())
        body->AddForce(Vector3(0, 1, 0) * (globalGravity * gravityScale), ForceMode::Acceleration);
}

}  // namespace pw
