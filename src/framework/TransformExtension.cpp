/*
 * Helpers that read and write a Transform's hierarchy, pose and anchored position. The
 * single-coordinate setters read the whole vector, replace one component and write it back, so the
 * other two keep their values. The anchored-position ones go through RectOf, which warns and
 * returns null when there is no RectTransform, and they then do nothing.
 */
#include "framework/TransformExtension.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace pw {

namespace {

RectTransform* RectOf(Transform& trans) {
    RectTransform* rt = trans.gameObject().GetComponent<RectTransform>();
    if (!rt)
        Log().warn("'{}' has no RectTransform; its anchored position is left alone",
                   trans.gameObject().name());
    return rt;
}

}  // namespace

void TransformExtension::DestroyChildren(Transform& trans) {
    // Counting up relies on a destroyed child staying in the list until the frame ends; if it left
    // at once, every second child would be skipped.
    for (int i = 0; i < trans.childCount(); ++i) Destroy(&trans.GetChild(i)->gameObject());
}

void TransformExtension::SetAnchoredPosY(Transform& trans, float y) {
    if (RectTransform* rt = RectOf(trans)) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void TransformExtension::SetAnchoredPosYOffset(Transform& trans, float offset) {
    if (RectTransform* rt = RectOf(trans))
        rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(0, offset));
}

std::vector<Transform*> TransformExtension::GetAllChildren(Transform& root) {
    std::vector<Transform*> all;
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        all.push_back(t);
        // Children are pushed in order and popped from the back: a root with children A and B
        // gives root, B, B's descendants, then A.
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return all;
}

void TransformExtension::MatchLocal(Transform& trans, const Transform& other) {
    trans.SetLocalPosition(other.localPosition());
    trans.SetLocalRotation(other.localRotation());
    trans.SetLocalScale(other.localScale());
}

void TransformExtension::MatchWorld(Transform& trans, const Transform& other, bool scale) {
    trans.SetPosition(other.position());
    trans.SetRotation(other.rotation());
    if (scale) trans.SetLocalScale(other.lossyScale());
}

GameObject* TransformExtension::AddChildFromPrefab(Transform& trans, const GameObject& prefab,
                                                   std::string_view name) {
    GameObject* go = Instantiate(prefab, &trans, false);
    if (go && !name.empty()) go->SetName(std::string(name));
    return go;
}

std::string TransformExtension::GetPath(const Transform& current) {
    std::string path;
    // Walks from the object up to the root, putting each name in front: "/Coins", then
    // "/Hud/Coins", then "/Canvas/Hud/Coins".
    for (const Transform* t = &current; t; t = t->parent()) path.insert(0, "/" + t->gameObject().name());
    return path;
}

void TransformExtension::SetWorld(Transform& trans, int axis, float v) {
    Vector3 p = trans.position();
    // axis indexes the vector directly, 0 for x, 1 for y and 2 for z, and is not range-checked.
    p[axis] = v;
    trans.SetPosition(p);
}

void TransformExtension::SetLocal(Transform& trans, int axis, float v) {
    Vector3 p = trans.localPosition();
    p[axis] = v;
    trans.SetLocalPosition(p);
}

void TransformExtension::SetScale(Transform& trans, int axis, float v) {
    Vector3 s = trans.localScale();
    s[axis] = v;
    trans.SetLocalScale(s);
}

}  // namespace pw
