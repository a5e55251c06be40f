// The small presentation components, each on a bare engine: what they do to their object, frame by
// frame, and the ghost's visibility window.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/AlignToView.h"
#include "gameplay/AnimStartRandom.h"
#include "gameplay/AutoDestroy.h"
#include "gameplay/CameraShake.h"
#include "gameplay/ColliderController.h"
#include "gameplay/CustomGravity.h"
#include "gameplay/ItemController.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "gameplay/ParticleModify.h"
#include "gameplay/ParticlePoolItem.h"
#include "gameplay/PooledItem.h"
#include "gameplay/TransformBind.h"
#include "gameplay/WrongObject.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Templates.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

using namespace pw;

namespace {

// Runs each component on objects built by hand: a test creates them, fills the component's fields,
// lets the engine advance and reads the result back from the transform, body, filter or active
// flag. The fixture owns the engine, and GoogleTest builds a new fixture for each test, so no
// objects or routines carry over. Order matters in the setups: several components read their
// fields when they start or are enabled, so those are set before the first step or while the
// object is inactive.
class PresentationTest : public ::testing::Test {
protected:
    // Converts to whole frames at 60 a second, so 0.15 s is 9 frames. Rounding matters: a plain
    // cast would lose a frame whenever the float product falls just under a whole number.
    void Seconds(float s) { engine.Frames(static_cast<int>(std::lround(s * 60))); }
    Engine engine;
};

TEST_F(PresentationTest, CameraShakeYawsFadesAndShakeItRestartsFromTheDefaults) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetEulerAngles({20, 0, 0});
    GameObject* flash = GameObject::Create("Flash");
    auto* sprite = flash->AddComponent<SpriteRenderer>();
    // Switched off first, so that the later check proves ShakeIt turned it on.
    flash->SetActive(false);
    auto* shake = cam->AddComponent<CameraShake>();
    shake->Flash = sprite;
    shake->shakeAmount = 4;
    shake->shakeDuration = 0.5f;
    engine.Step();  // start: defaults and pitch recorded
    EXPECT_FLOAT_EQ(shake->defaultShake, 4);
    EXPECT_NEAR(shake->cameraXRot, 20, 1e-3);

    shake->ShakeIt();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(sprite->color(), (Color{1, 1, 1, 1}));
    // Counted with the first shake's routine already running, so an equal count later means the
    // second call added none.
    const size_t routines = engine.routines().RunningCount();
    // Without these frames the two default checks below would pass even if the second call reset
    // nothing.
    engine.Frames(3);
    shake->ShakeIt();  // again at once: back to the defaults, no second routine
    EXPECT_FLOAT_EQ(shake->shakeAmount, 4);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.5f);
    EXPECT_EQ(engine.routines().RunningCount(), routines);

    float maxYaw = 0;
    // The cap of 120 frames is 2 s, four times the shake's 0.5 s. A shake that never ends fails
    // the check after the loop instead of hanging the test.
    for (int i = 0; i < 120 && shake->isRunning; ++i) {
        engine.Step();
        const Vector3 e = cam->transform().localEulerAngles();
        EXPECT_NEAR(e.x, 20, 1e-2) << "the pitch is kept";
        // Euler angles may read back as 0 to 360, so a yaw of -3 can appear as 357; folding it
        // gives the size of the swing, 3.
        const float yaw = e.y > 180 ? 360 - e.y : e.y;
        maxYaw = std::max(maxYaw, yaw);
        EXPECT_LE(yaw, 4.01f);
    }
    EXPECT_FALSE(shake->isRunning);
    // Guards against a shake that runs its time without turning the camera, which the upper limit
    // alone would accept.
    EXPECT_GT(maxYaw, 0.05f);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(PresentationTest, CameraShakeWithMoreAddsToARunningShake) {
    auto* shake = GameObject::Create("Camera")->AddComponent<CameraShake>();
    engine.Step();
    shake->ShakeCamera(2, 0.3f);
    engine.Frames(2);
    // Read back rather than assumed, because the field holds the time still left after two frames.
    // The next call must add its 0.2 s to that, not to the original 0.3 s.
    const float left = shake->shakeDuration;
    shake->ShakeCamera(1, 0.2f);
    EXPECT_NEAR(shake->shakeDuration, left + 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(shake->startDuration, shake->shakeDuration);
}

TEST_F(PresentationTest, BillboardFacesTheMainCameraAndFollowerSticksToItsTarget) {
    GameObject* cam = GameObject::Create("Cam");
    cam->transform().SetEulerAngles({10, 30, 0});
    cam->AddComponent<Camera>();
    auto* board = GameObject::Create("Board")->AddComponent<AlignToView>();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({1, 2, 3});
    target->transform().SetEulerAngles({0, 90, 0});
    auto* follower = GameObject::Create("Follower")->AddComponent<TransformBind>();
    follower->Target = &target->transform();
    follower->Offset = {0, 0, 1};
    follower->Rotate = {0, 0, 45};
    engine.Step();
    // The test never sets this field; the component has to find the main camera itself.
    EXPECT_EQ(board->AlignToCamera.get(), cam->GetComponent<Camera>());
    // The inverse of one rotation times the other is the turn between them, so an angle of 0 means
    // both face the same way.
    EXPECT_NEAR(glm::angle(glm::inverse(board->transform().rotation()) * cam->transform().rotation()), 0,
                1e-4);
    EXPECT_EQ(follower->transform().position(), Vector3(0)) << "not following yet";
    follower->SetFollow(true);
    engine.Step();
    // The offset turns with the target: a yaw of 90 takes (0, 0, 1) to (1, 0, 0), and (1, 2, 3)
    // plus that is (2, 2, 3).
    EXPECT_NEAR(glm::length(follower->transform().position() - Vector3(2, 2, 3)), 0, 1e-4);
    // The extra rotation is applied in the target's own frame, hence on the right of the product.
    const Quaternion want = target->transform().rotation() * Euler(0, 0, 45);
    EXPECT_NEAR(glm::angle(glm::inverse(follower->transform().rotation()) * want), 0, 1e-3);
}

TEST_F(PresentationTest, CustomGravityReplacesTheEnginesPull) {
    GameObject* up = GameObject::Create("Floater");
    up->AddComponent<BoxCollider>();
    auto* body = up->AddComponent<Rigidbody>();
    auto* g = up->AddComponent<CustomGravity>();
    g->rb = body;
    g->gravityScale = -0.5f;  // upwards at half strength
    Seconds(1);
    EXPECT_FALSE(body->useGravity());
    // One second at half of 9.81 gives about 4.9 upwards. Were the engine's gravity still acting
    // as well, the sum would be about -4.9.
    EXPECT_NEAR(body->velocity().y, 9.81f * 0.5f, 0.3f);
}

TEST_F(PresentationTest, InputVolumeSwitchShowsTheOldVolumeOnEveryEnable) {
    GameObject* good = GameObject::Create("Good");
    good->SetActive(false);
    good->AddComponent<ObjectGridDataContainer>();
    auto* cc = good->AddComponent<ColliderController>();
    GameObject* oldV = good->CreateChild("Old");
    GameObject* newV = good->CreateChild("New");
    // Both children start in the opposite of the expected state, so each check below needs a real
    // switch.
    oldV->SetActive(false);
    cc->oldInputCollider = oldV;
    cc->newInputCollider = newV;
    good->SetActive(true);
    EXPECT_TRUE(oldV->activeSelf());
    EXPECT_FALSE(newV->activeSelf());
    EXPECT_EQ(cc->ObjectGridDataContainer.get(), good->GetComponent<ObjectGridDataContainer>());
    // Undoes the switch by hand, so the next enable has to do it again; a component acting only
    // once would fail here.
    newV->SetActive(true);
    good->SetActive(false);
    good->SetActive(true);
    EXPECT_FALSE(newV->activeSelf());
}

TEST_F(PresentationTest, MeshSwapNeedsBothAMeshAndAFilter) {
    GameObject* placed = GameObject::Create("Placed");
    auto* filter = placed->AddComponent<MeshFilter>();
    auto* item = placed->AddComponent<ItemController>();
    MeshShape sphere;
    sphere.kind = MeshShape::Kind::Sphere;
    // A filter sits on the same object, but Init works only with the one in its own field.
    item->Init(&sphere);  // no filter set: nothing
    EXPECT_NE(filter->sharedMesh().kind, MeshShape::Kind::Sphere);
    item->meshFilter = filter;
    item->Init(nullptr);
    EXPECT_NE(filter->sharedMesh().kind, MeshShape::Kind::Sphere);
    item->Init(&sphere);
    EXPECT_EQ(filter->sharedMesh().kind, MeshShape::Kind::Sphere);
}

TEST_F(PresentationTest, TimedRemovalAndGhostVisibility) {
    GameObject* puff = GameObject::Create("Puff");
    puff->AddComponent<AutoDestroy>()->delay = 0.5f;
    // Turns false once the object is destroyed, where a raw pointer would be left dangling.
    Ref<GameObject> ref(puff);
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    Seconds(0.2f);
    EXPECT_FALSE(ref);

    GameObject* ghost = GameObject::Create("Ghost");
    auto* w = ghost->AddComponent<WrongObject>();
    ghost->SetActive(false);
    w->Show(0.3f);
    EXPECT_TRUE(ghost->activeSelf());
    Seconds(0.2f);
    // The first window would end at 0.3 s; this call at 0.2 s moves the end to 0.5 s. The ghost is
    // therefore still visible at 0.4 s and gone at 0.55 s.
    w->Show(0.3f);  // shown again: visible 0.3 s from now
    Seconds(0.2f);
    EXPECT_TRUE(ghost->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(ghost->activeSelf());
}

TEST_F(PresentationTest, ParticleTintAndRandomAnimationStart) {
    auto* mod = GameObject::Create("Fx")->AddComponent<ParticleModify>();
    auto* a = mod->gameObject().CreateChild("A")->AddComponent<ParticleSystem>();
    auto* b = mod->gameObject().CreateChild("B")->AddComponent<ParticleSystem>();
    mod->PsrColorNeedSets = {a, b};
    mod->SetColor({1, 0, 0, 1});
    EXPECT_EQ(a->startColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->startColor(), (Color{1, 0, 0, 1}));

    GameObject* go = GameObject::Create("Anim");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animator>();
    anim->AddState("Idle", AnimClip::Pulse(1.1f, 1.0f));
    auto* r = go->AddComponent<AnimStartRandom>();
    r->Anim = anim;
    r->animName = "Idle";
    r->startTimeRangeMin = 0.4f;
    r->startTimeRangeMax = 0.6f;
    go->SetActive(true);
    engine.Step();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_GE(anim->normalizedTime(), 0.4f);
    // Playback may already have advanced within the step, so the upper bound allows one and a half
    // frames more: 0.6 + 0.025 = 0.625.
    EXPECT_LE(anim->normalizedTime(), 0.6f + 1.5f / 60);
}

TEST_F(PresentationTest, PooledEffectsGoBackToThePoolWhenTheirParticlesStop) {
    auto* pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    auto proto = GameObject::CreateDetached("Puff");
    auto* ps = proto->AddComponent<ParticleSystem>();
    // A looping system would not stop by itself, and the stop is what sends the item back.
    ps->loop = false;
    ps->duration = 0.2f;
    proto->AddComponent<PooledItem>();
    // Ownership of the prototype moves to the templates here; only the returned pointer may be
    // used afterwards.
    GameObject* prototype = engine.templates().Register("Puff", std::move(proto));

    GameObject* puff = pool->Spawn(*prototype, {1, 0, 0}, Identity());
    // Stays valid through the whole test, since the pool parks the object and hands the same one
    // out again.
    auto* item = puff->GetComponent<PooledItem>();
    EXPECT_FALSE(item->IsDespawned());
    Seconds(0.4f);
    EXPECT_TRUE(item->IsDespawned());
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(pool->parkedCount(), 1);
    // The next spawn reuses it, playing again and no longer despawned.
    EXPECT_EQ(pool->Spawn(*prototype, {2, 0, 0}, Identity()), puff);
    EXPECT_FALSE(item->IsDespawned());
    EXPECT_TRUE(puff->GetComponent<ParticleSystem>()->isPlaying());
    // Returns it by hand this time, without waiting for the particles. It is parked again, which
    // the final count relies on.
    item->Despawn();
    EXPECT_TRUE(item->IsDespawned());

    // The simpler pooled particle does the same without the flag.
    auto proto2 = GameObject::CreateDetached("Spark");
    proto2->AddComponent<ParticleSystem>()->loop = false;
    proto2->GetComponent<ParticleSystem>()->duration = 0.1f;
    proto2->AddComponent<ParticlePoolItem>();
    GameObject* p2 = engine.templates().Register("Spark", std::move(proto2));
    GameObject* spark = pool->Spawn(*p2, {0, 0, 0}, Identity());
    Seconds(0.3f);
    EXPECT_FALSE(spark->activeSelf());
    // The puff despawned by hand and the spark that ran out.
    EXPECT_EQ(pool->parkedCount(), 2);
}

}  // namespace
