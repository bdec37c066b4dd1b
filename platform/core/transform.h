// Transform: an object's place in the hierarchy and in the world (position, rotation, scale).
// Every GameObject has exactly one; the hierarchy itself is owned by the GameObjects.
// The world values are kept once computed and recomputed after a change of this transform's
// local values or parent, or of any ancestor's: a change marks the transform and everything
// below it stale, so a query costs a walk of the parent chain only the first time after a change.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Invalidate();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Invalidate();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Invalidate();
    }

    Vector3 position() const { return World().position; }
    Quaternion rotation() const { return World().rotation; }
    // The product of the scales up the hierarchy (rotation ignored, as the engine's lossyScale).
    Vector3 lossyScale() const { return World().lossyScale; }
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetPositionAndRotation(Vector3 world, Quaternion rotation);
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Hierarchy (delegates to the owning GameObjects).
    Transform* parent() const;
    Transform& root();
    int childCount() const;
    Transform& GetChild(int index) const;
    // Moves this object under parent (null: to the scene root). With worldPositionStays the world
    // position and rotation are kept, otherwise the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a path of child names separated by '/', e.g. "Map/Grid".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class Engine;
    friend class GameObject;

    // The world values: the local-to-world map as the images of the three local axes and of
    // the origin (rotation and scale of every level, shear included), the world rotation and the
    // product of the scales.
    struct WorldValues {
        Vector3 axisX, axisY, axisZ;
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
    };
    // The world values, computed (from the parent's, computed first) when stale.
    const WorldValues& World() const {
        if (!worldValid_) ComputeWorld();
        return world_;
    }
    void ComputeWorld() const;
    // Marks this transform's world values and those of all its descendants stale. A stale
    // transform's descendants are all stale already (a world value is computed only after its
    // parent's), so the walk stops there.
    void Invalidate() {
        if (worldValid_) InvalidateSubtree();
    }
    void InvalidateSubtree();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable WorldValues world_{};
    mutable bool worldValid_ = false;
};

}  // namespace engine
