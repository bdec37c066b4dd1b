// Instantiate: copies an object and its whole subtree -- name, activity, layer, tag, local
// transform and every registered component with its listed fields. References that point inside
// the copied subtree are redirected to the copies; others keep their target. The copy then gets
// the lifecycle messages of a new object (Awake/OnEnable now, Start next frame). Components of
// unregistered types, and components whose constructor throws, are skipped with an error.
#pragma once

#include "platform/core/game_object.h"

namespace engine {

GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// As Instantiate(original, parent); copyOfComponent is set to the copy of component (one of
// original's components), or null when it was not copied. Instantiate(const T&) is built on it.
GameObject& InstantiateTracking(const GameObject& original, Transform* parent, const Component& component,
                                Component*& copyOfComponent);

// Copies the component's object and returns the copy of that very component. The component must be
// of a registered type and not being destroyed; otherwise the copy's first T is returned.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    Component* copied = nullptr;
    GameObject& copy = InstantiateTracking(original.gameObject(), parent, original, copied);
    if (copied) return static_cast<T&>(*copied);
    return *copy.template GetComponent<T>();
}

}  // namespace engine
