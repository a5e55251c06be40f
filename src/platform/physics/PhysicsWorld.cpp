#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// Contents
//   1. private state (entries for colliders and bodies, the Bullet world)
//   2. sync: owners, static scenery, bodies
//   3. step and write-back
//   4. ray casts
//   5. registration

namespace pw {
namespace {

// Friction of the editor's default surface (Bullet's default is 0.5).
constexpr float kFriction = 0.6f;
constexpr float kAngularDamping = 0.05f;
// Bullet's box margin, reduced for boxes thinner than it so that they keep their size.
constexpr float kBoxMargin = 0.04f;
// A ray "without limit" still needs an end for the broadphase.
constexpr float kRayReach = 1e6f;
constexpr int kStaticObject = 0;
constexpr int kBodyObject = 1;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

std::unique_ptr<btBoxShape> MakeBox(Vector3 half) {
    half = glm::max(half, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

// Removes element i by moving the last one into its place; keeps `index` of the moved one right.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& v, size_t i) {
    if (i + 1 != v.size()) {
        v[i] = std::move(v.back());
        v[i]->index = i;
    }
    v.pop_back();
}

// Matrix from `from`'s local space to `ancestor`'s local space; false when `ancestor` is not above it.
bool ChainTo(const Transform& from, const Transform& ancestor, Matrix4& out) {
    Matrix4 m(1);
    for (const Transform* t = &from; t != &ancestor; t = t->parent()) {
        if (!t) return false;
        m = TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    }
    out = m;
    return true;
}

}  // namespace

// ---- 1. private state ------------------------------------------------------------------------

namespace physics_detail {

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    size_t index = 0;           // in Impl::colliders
    BodyEntry* body = nullptr;  // owning body, or null: static scenery
    bool needsResolve = true;   // the owner is looked up again at the next sync
    bool boxValid = false;
    // The collider's world version and shape version when `box` was taken: equal ones skip the sync.
    uint64_t transformVersion = 0;
    uint64_t shapeVersion = 0;
    // Static: the box in world space. A body's: the box in the body's frame (its pose, no scale).
    OrientedBox box;
    // Static scenery only.
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btCollisionObject> object;
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    size_t index = 0;  // in Impl::bodies
    std::vector<ColliderEntry*> colliders;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::unique_ptr<btRigidBody> body;
    // Centre of mass in the body's frame. Bullet places a body at its centre of mass, the transform
    // sits at `position`, `com` away.
    Vector3 com{0, 0, 0};
    // The transform's world pose as last read or written, to notice moves made by code.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    uint64_t version = 0;     // the transform's world version at `position`/`rotation`
    bool layoutDirty = true;  // the compound shape must be rebuilt
    bool inWorld = false;
    bool wasActive = false;  // at the previous step: its last move before falling asleep is written too
};

}  // namespace physics_detail

using physics_detail::BodyEntry;
using physics_detail::ColliderEntry;

namespace {

// Bullet's pools hold 4096 contact manifolds and pair algorithms, built at every world start; a
// level touches a few hundred pairs at most, and Bullet takes more from the heap when a pool runs out.
constexpr int kContactPool = 256;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    bool resolvePending = false;
    std::vector<Collider*> scratch;

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Static scenery is updated one object at a time when it moves (SyncStatic).
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
            b->rb->m_link.set(nullptr);
        }
        for (auto& e : colliders) {
            if (e->object) world.removeCollisionObject(e->object.get());
            e->collider->m_link.set(nullptr);
        }
    }

    void Sync();
    void ResolveOwners();
    void Detach(ColliderEntry& e);
    /// True when the collider's transform and shape are as `e` last read them; else takes their
    /// versions for the reading that follows.
    static bool Unchanged(ColliderEntry& e);
    void SyncStatic(ColliderEntry& e);
    void SyncBody(BodyEntry& b);
    void Rebuild(BodyEntry& b, const Vector3& pos, const Quaternion& rot);
    void PlaceBody(BodyEntry& b, const Vector3& pos, const Quaternion& rot);
    /// Wakes every body in contact with `o`.
    void WakeTouching(const btCollisionObject& o);
    void ApplyMotion(BodyEntry& b);
    void AddBody(BodyEntry& b);
    void RemoveBody(BodyEntry& b);
    void MarkSubtree(Transform& t);
};

// ---- 2. sync -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Sync() {
    if (resolvePending) ResolveOwners();
    for (auto& e : colliders)
        if (!e->body) SyncStatic(*e);
    for (auto& b : bodies) SyncBody(*b);
}

void PhysicsWorld::Impl::ResolveOwners() {
    resolvePending = false;
    for (auto& e : colliders) {
        if (!e->needsResolve) continue;
        e->needsResolve = false;
        Rigidbody* rb = e->collider->attachedRigidbody();
        BodyEntry* owner = rb ? rb->m_link.get() : nullptr;
        if (owner == e->body) continue;
        Detach(*e);
        e->body = owner;
        e->boxValid = false;
        if (owner) {
            owner->colliders.push_back(e.get());
            owner->layoutDirty = true;
        }
    }
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    if (BodyEntry* b = e.body) {
        auto& v = b->colliders;
        v.erase(std::find(v.begin(), v.end(), &e));
        b->layoutDirty = true;
        e.body = nullptr;
    }
    if (e.object) {
        world.removeCollisionObject(e.object.get());
        e.object.reset();
        e.shape.reset();
    }
}

bool PhysicsWorld::Impl::Unchanged(ColliderEntry& e) {
    const uint64_t tv = e.collider->transform().worldVersion();
    const uint64_t sv = e.collider->m_shapeVersion;
    if (e.boxValid && tv == e.transformVersion && sv == e.shapeVersion) return true;
    e.transformVersion = tv;
    e.shapeVersion = sv;
    return false;
}

void PhysicsWorld::Impl::SyncStatic(ColliderEntry& e) {
    if (e.object && Unchanged(e)) return;
    const OrientedBox box = e.collider->BoxIn(e.collider->transform().localToWorldMatrix());
    if (e.object && box == e.box) return;
    const bool reshape = !e.object || box.halfExtents != e.box.halfExtents;
    e.box = box;
    e.boxValid = true;
    const btTransform pose = ToBt(box.center, box.rotation());
    if (!reshape) {
        e.object->setWorldTransform(pose);
        world.updateSingleAabb(e.object.get());
        return;
    }
    // A new size needs a new shape; the object leaves the world meanwhile, so no contact keeps the old.
    if (e.object) {
        world.removeCollisionObject(e.object.get());
    } else {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setUserPointer(&e);
        e.object->setUserIndex(kStaticObject);
        e.object->setFriction(kFriction);
        // As Bullet does for static bodies; the step then leaves its bounds alone too.
        e.object->setActivationState(ISLAND_SLEEPING);
    }
    e.shape = MakeBox(box.halfExtents);
    e.object->setCollisionShape(e.shape.get());
    e.object->setWorldTransform(pose);
    world.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::Impl::SyncBody(BodyEntry& b) {
    Transform& t = b.rb->transform();
    for (ColliderEntry* e : b.colliders) {
        if (Unchanged(*e)) continue;
        Matrix4 chain;
        if (!ChainTo(e->collider->transform(), t, chain)) {
            // Moved out from under the body without the world being told; look the owner up again.
            e->needsResolve = resolvePending = true;
            e->boxValid = false;
            continue;
        }
        const OrientedBox box = e->collider->BoxIn(glm::scale(Matrix4(1), t.lossyScale()) * chain);
        if (!e->boxValid || !(box == e->box)) {
            e->box = box;
            e->boxValid = true;
            b.layoutDirty = true;
        }
    }
    const uint64_t version = t.worldVersion();
    if (!b.layoutDirty && version == b.version) return;
    b.version = version;
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    if (b.layoutDirty) {
        Rebuild(b, pos, rot);
    } else if (pos != b.position || rot != b.rotation) {
        // Moved by code: a teleport (a dynamic body keeps its velocity). It wakes, and so does
        // whatever touched it where it was: a body asleep on it must not stay hanging in the air.
        if (b.inWorld) WakeTouching(*b.body);
        PlaceBody(b, pos, rot);
        if (b.inWorld) {
            world.updateSingleAabb(b.body.get());
            b.body->activate(true);
        }
    }
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject& o) {
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* c = manifold->getBody1();
        if (a == &o || c == &o) const_cast<btCollisionObject*>(a == &o ? c : a)->activate(true);
    }
}

void PhysicsWorld::Impl::PlaceBody(BodyEntry& b, const Vector3& pos, const Quaternion& rot) {
    b.position = pos;
    b.rotation = rot;
    const btTransform x = ToBt(pos + rot * b.com, rot);
    b.body->setWorldTransform(x);
    // Also the previous pose, so that a kinematic body's jump is not taken for a fast motion.
    b.body->setInterpolationWorldTransform(x);
}

void PhysicsWorld::Impl::Rebuild(BodyEntry& b, const Vector3& pos, const Quaternion& rot) {
    if (b.inWorld) RemoveBody(b);
    b.layoutDirty = false;
    Vector3 com(0);
    float volume = 0;
    for (ColliderEntry* e : b.colliders) {
        const Vector3& h = e->box.halfExtents;
        const float v = h.x * h.y * h.z;
        com += v * e->box.center;
        volume += v;
    }
    b.com = volume > 0 ? com / volume : Vector3(0);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    for (ColliderEntry* e : b.colliders) {
        auto shape = MakeBox(e->box.halfExtents);
        shape->setUserPointer(e);
        compound->addChildShape(ToBt(e->box.center - b.com, e->box.rotation()), shape.get());
        shapes.push_back(std::move(shape));
    }
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.shapes = std::move(shapes);
    PlaceBody(b, pos, rot);
    if (!b.colliders.empty()) AddBody(b);
}

void PhysicsWorld::Impl::ApplyMotion(BodyEntry& b) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rb;
    if (rb.isKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        // Zero mass also marks a body static, which Bullet would put to sleep and never move.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Still for Bullet's deactivation time, it sleeps like a resting good (its bounds and pairs are
        // then left alone); a move by code wakes it.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (!b.colliders.empty()) b.compound->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::AddBody(BodyEntry& b) {
    // Bullet files a body under the static or the dynamic group when it is added, so a change of
    // motion type goes through remove and add.
    ApplyMotion(b);
    world.addRigidBody(b.body.get());
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyEntry& b) {
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::MarkSubtree(Transform& t) {
    scratch.clear();
    t.gameObject().GetComponentsInChildren<Collider>(scratch);
    for (Collider* c : scratch)
        if (ColliderEntry* e = c->m_link.get()) e->needsResolve = resolvePending = true;
}

// ---- 3. step and write-back --------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SyncTransforms() { m->Sync(); }

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    m->Sync();
    for (auto& b : m->bodies) {
        Rigidbody& rb = *b->rb;
        const bool push = rb.m_force != Vector3(0) || rb.m_impulse != Vector3(0);
        if (push && b->inWorld && !rb.isKinematic()) {
            b->body->activate(true);
            b->body->applyCentralForce(ToBt(rb.m_force));
            b->body->applyCentralImpulse(ToBt(rb.m_impulse));
        }
        rb.m_force = rb.m_impulse = Vector3(0);
    }
    // No sub-stepping: the engine already calls this once per fixed step.
    m->world.stepSimulation(dt, 0, dt);
    for (auto& b : m->bodies) {
        if (!b->inWorld || b->rb->isKinematic()) continue;
        const bool active = b->body->isActive();
        if (!active && !b->wasActive) continue;
        b->wasActive = active;
        const btTransform& x = b->body->getWorldTransform();
        const Quaternion rot = glm::normalize(FromBt(x.getRotation()));
        Transform& t = b->rb->transform();
        t.SetPosition(FromBt(x.getOrigin()) - rot * b->com);
        t.SetRotation(rot);
        // Keep what the transform reads back, so that the next sync does not see a move by code.
        b->position = t.position();
        b->rotation = t.rotation();
        b->version = t.worldVersion();
        // The colliders moved with the body only: their boxes in its frame are as synced.
        for (ColliderEntry* e : b->colliders)
            if (e->boxValid && !e->needsResolve)
                e->transformVersion = e->collider->transform().worldVersion();
        // Bullet computes bounds before it moves bodies; ray casts until the next step need them now.
        m->world.updateSingleAabb(b->body.get());
    }
}

Vector3 PhysicsWorld::gravity() const { return FromBt(m->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) { m->world.setGravity(ToBt(g)); }

int PhysicsWorld::colliderCount() const { return static_cast<int>(m->colliders.size()); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(m->bodies.size()); }

// ---- 4. ray casts ------------------------------------------------------------------------------

namespace {

// Broadphase visitor: tests the boxes of every candidate exactly and keeps the nearest hits sorted.
struct RayCollector : btBroadphaseRayCallback {
    Vector3 origin, dir;
    float maxDistance;
    RaycastHit* buffer;
    int capacity;
    int count = 0;

    RayCollector(const Vector3& o, const Vector3& d, float maxDist, RaycastHit* buf, int cap)
        : origin(o), dir(d), maxDistance(maxDist), buffer(buf), capacity(cap) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = std::min(maxDist, kRayReach);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kStaticObject) {
            const auto* e = static_cast<const ColliderEntry*>(obj->getUserPointer());
            Test(*e, e->box);
        } else {
            const auto* b = static_cast<const BodyEntry*>(obj->getUserPointer());
            for (const ColliderEntry* e : b->colliders) Test(*e, e->box.Moved(b->position, b->rotation));
        }
        return true;
    }

    void Test(const ColliderEntry& e, const OrientedBox& box) {
        float d;
        Vector3 n;
        if (!box.Raycast(origin, dir, maxDistance, d, n)) return;
        if (count == capacity && d >= buffer[count - 1].distance) return;
        // Insertion into the sorted buffer; when full the farthest falls off.
        int i = count < capacity ? count++ : capacity - 1;
        for (; i > 0 && buffer[i - 1].distance > d; --i) buffer[i] = buffer[i - 1];
        RaycastHit& h = buffer[i];
        h.point = origin + dir * d;
        h.normal = n;
        h.distance = d;
        h.collider = e.collider;
        h.rigidbody = e.body ? e.body->rb : nullptr;
        h.transform = h.rigidbody ? &h.rigidbody->transform() : &e.collider->transform();
    }
};

}  // namespace

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity, float maxDistance) {
    const float len = glm::length(ray.direction);
    if (capacity <= 0 || !buffer || !(len > 0) || !(maxDistance >= 0)) return 0;
    const Vector3 dir = ray.direction / len;
    m->Sync();
    RayCollector cb(ray.origin, dir, maxDistance, buffer, capacity);
    m->broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * cb.m_lambda_max), cb);
    return cb.count;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return RaycastNonAlloc(ray, &hit, 1, maxDistance) == 1;
}

// ---- 5. registration ---------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c.m_link.get()) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->index = m->colliders.size();
    c.m_link.set(e.get());
    m->colliders.push_back(std::move(e));
    m->resolvePending = true;
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderEntry* e = c.m_link.get();
    if (!e) return;
    m->Detach(*e);
    c.m_link.set(nullptr);
    SwapRemove(m->colliders, e->index);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.m_link.get()) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->index = m->bodies.size();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->compound.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_angularDamping = kAngularDamping;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyObject);
    rb.m_link.set(b.get());
    m->bodies.push_back(std::move(b));
    // Colliders below may have been static or another body's.
    m->MarkSubtree(rb.transform());
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyEntry* b = rb.m_link.get();
    if (!b) return;
    if (b->inWorld) m->RemoveBody(*b);
    for (ColliderEntry* e : b->colliders) {
        e->body = nullptr;
        e->boxValid = false;
        e->needsResolve = m->resolvePending = true;
    }
    rb.m_link.set(nullptr);
    SwapRemove(m->bodies, b->index);
}

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
    BodyEntry* b = rb.m_link.get();
    if (!b || !b->inWorld) return;  // applied when the body enters the world
    m->RemoveBody(*b);
    m->AddBody(*b);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb, bool angular) const {
    const BodyEntry* b = rb.m_link.get();
    if (!b) return Vector3(0);
    return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, const Vector3& v, bool angular) {
    BodyEntry* b = rb.m_link.get();
    if (!b || rb.isKinematic()) return;
    if (angular)
        b->body->setAngularVelocity(ToBt(v));
    else
        b->body->setLinearVelocity(ToBt(v));
    b->body->activate(true);
}

void PhysicsWorld::OnParentChanged(Transform& t) {
    // Without bodies every collider is scenery wherever it hangs.
    if (!m->bodies.empty() && !m->colliders.empty()) m->MarkSubtree(t);
}

}  // namespace pw
