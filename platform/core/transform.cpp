/*
 * Keeps an object's pose relative to its parent, derives world values from it on demand, and edits
 * the object tree. Local position, rotation and scale are the source; world_ is a cache that
 * ComputeWorld fills through the parent chain and InvalidateSubtree marks stale from a changed
 * object downwards. World setters convert to local values through the parent first. Tree edits
 * move the owning pointer between a parent's children_ and the scene's roots_, so each object sits
 * in one list at a time.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine {

void Transform::ComputeWorld() const {
    const Vector3 x = localRotation_ * Vector3{localScale_.x, 0, 0};
    const Vector3 y = localRotation_ * Vector3{0, localScale_.y, 0};
    const Vector3 z = localRotation_ * Vector3{0, 0, localScale_.z};
    // The axes carry rotation and scale together, so a scaled parent above a rotated child skews
    // the child correctly, which a rotation and a scale alone could not express. Asking the parent
    // for World() brings stale ancestors up to date first.
    if (const GameObject* p = gameObject().parent()) {
        const WorldValues& up = p->transform().World();
        const auto map = [&up](Vector3 v) { return up.axisX * v.x + up.axisY * v.y + up.axisZ * v.z; };
        world_.axisX = map(x);
        world_.axisY = map(y);
        world_.axisZ = map(z);
        world_.position = map(localPosition_) + up.position;
        world_.rotation = up.rotation * localRotation_;
        // Made from the two scales without the rotation between them, so it can differ from the
        // axis lengths: under a parent scaled 2 along x, a child turned 90 degrees about z has an
        // x axis of length 1.
        world_.lossyScale = Vector3::Scale(up.lossyScale, localScale_);
    } else {
        world_.axisX = x;
        world_.axisY = y;
        world_.axisZ = z;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    worldValid_ = true;
}

void Transform::InvalidateSubtree() {
    // Recursive, as ComputeWorld is: the depth is the hierarchy's, and a walk that allocates
    // would cost every moved object an allocation a frame.
    worldValid_ = false;
    for (const auto& child : gameObject().children_) {
        Transform& t = child->transform();
        // A stale child is skipped with everything below it: computing a descendant validates its
        // ancestors, so nothing under a stale object can be valid.
        if (t.worldValid_) t.InvalidateSubtree();
    }
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldValues& w = World();
    return w.axisX * local.x + w.axisY * local.y + w.axisZ * local.z + w.position;
}

namespace {

// Bit for bit, so that a value set again unchanged keeps the world values below it.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(Quaternion a, Quaternion b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w); }

// An axis scaled to zero has no inverse; it gives 0 instead of infinity or NaN.
Vector3 Divide(Vector3 a, Vector3 s) {
    return {s.x != 0 ? a.x / s.x : 0.0f, s.y != 0 ? a.y / s.y : 0.0f, s.z != 0 ? a.z / s.z : 0.0f};
}
}  // namespace

// Undoes the ancestors' transforms from the root down, then this one's in reverse order: offset,
// rotation, scale. With position (1,0,0), scale 2 and no rotation or parent, world (5,0,0) gives
// (2,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    if (Transform* parentT = parent()) p = parentT->InverseTransformPoint(world);
    return Divide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parentT = parent();
    const Vector3 local = parentT ? parentT->InverseTransformPoint(world) : world;
    // Many objects are placed every frame where they already stand (a unit on its body at rest).
    if (Same(local, localPosition_)) return;
    localPosition_ = local;
    Invalidate();
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parentT = parent();
    // Solves the product in ComputeWorld, parent rotation times local rotation, for the local one.
    const Quaternion local = parentT ? Quaternion::Inverse(parentT->rotation()) * world : world;
    if (Same(local, localRotation_)) return;
    localRotation_ = local;
    Invalidate();
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform& Transform::GetChild(int index) const {
    // A negative index becomes a huge unsigned one, so at() throws for it as for one past the end.
    return gameObject().children().at(static_cast<std::size_t>(index))->transform();
}


void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == go.parent_) return;
    for (GameObject* o = target; o; o = o->parent_) {
        if (o == &go) return;  // cannot move under its own descendant
    }
    // Read before the tree changes, while the old parent still defines the world pose.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    auto& from = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    Scene* newScene = target ? target->scene_ : go.scene_;
    go.parent_ = target;
    if (target) {
        target->children_.push_back(std::move(owned));
    } else {
        go.scene_->roots_.push_back(std::move(owned));
    }
    if (newScene != go.scene_) go.SetSceneRecursive(newScene);
    // Needed even when the setters below run: they return early if the local values come out
    // unchanged, yet the world values now hang on another parent.
    Invalidate();
    if (worldPositionStays) {
        // Only position and rotation are restored; the local scale stays, so the size in the world
        // can change with the new parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    std::vector<GameObject*> changed;
    go.RefreshActiveInHierarchy(target ? target->activeInHierarchy_ : true, changed);
    // Messages go out last, when parent, scene and pose are settled, and only in a live scene.
    if (!changed.empty() && go.scene_ && go.scene_->live_)
        Engine::Current().SendActivation(changed, go.activeInHierarchy_);
}

int Transform::GetSiblingIndex() const {
    const GameObject& go = gameObject();
    const auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &go) return static_cast<int>(i);
    }
    return 0;
}

// The index is the final place, counted after removal: in A B C D, moving A to 2 gives B C A D.
// Values out of range go to the nearest end.
void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    const int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    GameObject& go = gameObject();
    const auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Takes the first child of each name and never backtracks: if two children are called A and only
// the second holds B, "A/B" gives null. An empty path gives this transform, and one trailing slash
// is ignored.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = &gameObject();
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children()) {
            if (c->name() == head) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &at->transform();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace engine
