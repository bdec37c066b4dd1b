// GameObject: a named node of a scene with a Transform, an active flag, a layer, its components
// and its children. A scene owns its root objects; an object owns its children and components.
//
//     GameObject& unit = GameObject::Create("Unit");
//     auto& body = unit.AddComponent<UnitBody>();
//     engine::Destroy(unit);   // takes effect at the end of the frame
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active object in the active scene, or under parent when given.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Finds an active object by name or by a '/' path from a scene root, in every loaded scene.
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation sends Awake (first time) and OnEnable to the subtree's behaviours;
    // deactivation sends OnDisable and stops their coroutines.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to or removed from this object, so that what is
    // worked out from its component list can be kept until then.
    std::uint64_t componentsVersion() const { return componentsVersion_; }
    // The path from the scene root, e.g. "Registry/Map".
    std::string path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
        }
        return out;
    }
    // Searches this object and its descendants, pre-order; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class SceneLoader;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);
    // Moves this object and its subtree to another scene's bookkeeping (not its ownership).
    void SetSceneRecursive(Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in a live scene and active
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsVersion_ = 0;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Destroys an object or component at the end of the frame (after delay seconds of game time).
void Destroy(Object& target, float delaySeconds = 0.0f);
void Destroy(Object* target, float delaySeconds = 0.0f);
// Destroys at once. Prefer Destroy inside frame messages.
void DestroyImmediate(Object& target);
// Keeps a root object alive when a scene is loaded in single mode.
void DontDestroyOnLoad(GameObject& root);

}  // namespace engine
