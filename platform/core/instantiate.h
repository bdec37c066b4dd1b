// Instantiate: copies an object and its whole subtree -- name, activity, layer, tag, local
// transform and every registered component with its listed fields. References that point inside
// the copied subtree are redirected to the copies; others keep their target. The copy then gets
// the lifecycle messages of a new object (Awake/OnEnable now, Start next frame). Components of
// unregistered types are skipped with an error.
#pragma once

#include "platform/core/game_object.h"

namespace engine {

GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Copies the component's object and returns the copy's component of the same type.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    // The component sits at the same index in the copy.
    const auto& from = original.gameObject().components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &original) return static_cast<T&>(*copy.components().at(i));
    }
    return *copy.template GetComponent<T>();
}

}  // namespace engine
