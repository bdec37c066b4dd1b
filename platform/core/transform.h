// Transform: an object's place in the hierarchy and in the world (position, rotation, scale).
// Every GameObject has exactly one; the hierarchy itself is owned by the GameObjects.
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
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    Quaternion rotation() const;
    // The product of the scales up the hierarchy (rotation ignored, as the engine's lossyScale).
    Vector3 lossyScale() const;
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
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
