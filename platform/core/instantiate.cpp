/*
 * Copies an object tree in two passes inside a staging scene that is not live. CloneTree first
 * makes all the objects and components and records which original became which copy; Copy then
 * fills the component fields, using that record to redirect references. Only after this does the
 * engine adopt the result under the requested parent. A component that cannot be made or copied is
 * logged, and the rest of the copy goes on.
 */
#include "platform/core/instantiate.h"

#include <fmt/format.h>

#include <exception>
#include <map>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace engine {

namespace {

// What the exception being handled says, for an error text.
std::string CurrentExceptionText() {
    // Rethrows the exception in flight to learn its type, so this may be called only from inside a
    // catch block; elsewhere the bare throw ends the program.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Puts the engine's building scene back however the copy ends.
class BuildingSceneGuard {
public:
    BuildingSceneGuard(Engine& engine, Scene& staging) : engine_(engine), saved_(engine.SwapBuildingScene(&staging)) {}
    ~BuildingSceneGuard() { Restore(); }
    BuildingSceneGuard(const BuildingSceneGuard&) = delete;
    BuildingSceneGuard& operator=(const BuildingSceneGuard&) = delete;
    void Restore() {
        // Copy restores early and the destructor calls this again, so the second call must do
        // nothing.
        if (restored_) return;
        engine_.SwapBuildingScene(saved_);
        restored_ = true;
    }

private:
    Engine& engine_;
    Scene* saved_;
    bool restored_ = false;
};

struct Pair {
    const GameObject* from;
    GameObject* to;
};

// Builds the copy's objects and components (fields still default), recording the pairs.
void CloneTree(const GameObject& from, GameObject* parent, std::vector<Pair>& pairs, std::map<Object*, Object*>& map,
               std::vector<std::pair<const Component*, Component*>>& components, bool isRoot) {
    GameObject& to = GameObject::Create(isRoot ? from.name() + "(Clone)" : from.name(), parent);
    to.SetLayer(from.layer());
    to.SetTag(from.tag());
    // The staging scene is not live, so this records activeSelf_ without sending any message.
    to.SetActive(from.activeSelf());
    to.transform().SetLocalPosition(from.transform().localPosition());
    to.transform().SetLocalRotation(from.transform().localRotation());
    to.transform().SetLocalScale(from.transform().localScale());
    map[const_cast<GameObject*>(&from)] = &to;
    // The Transform is made by the new object's constructor, so it is mapped here and skipped in
    // the loop below.
    map[&const_cast<GameObject&>(from).transform()] = &to.transform();
    pairs.push_back({&from, &to});
    for (const auto& c : from.components()) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        if (c->destroyPending()) continue;
        const Component& component = *c;
        // typeid on a reference to a polymorphic object gives the dynamic type, so the lookup
        // finds the derived component's entry.
        const ComponentType* type = TypeRegistry::Get().FindComponent(std::type_index(typeid(component)));
        if (!type) {
            Debug::LogError(fmt::format("Instantiate: '{}' has a component of an unregistered type ({}); not copied",
                                        from.path(), c->TypeName()));
            continue;
        }
        Component* added = nullptr;
        try {
            added = &type->add(to);
        } catch (...) {
            Debug::LogError(fmt::format("Instantiate: '{}': a component of type {} could not be made ({}); not copied",
                                        from.path(), type->name, CurrentExceptionText()));
            // With no map entry for this component, copied fields that refer to it will keep
            // pointing at the original.
            continue;
        }
        Component& made = *added;
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) {
            // Only the disabled state is carried over; otherwise the new behaviour stays as it was
            // made.
            if (auto* nb = dynamic_cast<Behaviour*>(&made); nb && !b->enabled()) nb->SetEnabled(false);
        }
        map[c.get()] = &made;
        components.emplace_back(c.get(), &made);
    }
    for (const auto& child : from.children()) CloneTree(*child, &to, pairs, map, components, false);
}

// Copies original; when component is given, *copyOfComponent gets its copy (or null).
GameObject& Copy(const GameObject& original, Transform* parent, const Component* component,
                 Component** copyOfComponent) {
    Engine& engine = Engine::Current();
    // Build the copy in a scene that is not live, so no message runs before every field is set.
    Scene staging("instantiate");
    // Declared after staging so that, if cloning throws, the engine's previous scene is put back
    // before staging is destroyed.
    BuildingSceneGuard building(engine, staging);
    std::vector<Pair> pairs;
    std::map<Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> components;
    // The parent is held back until AdoptStaged. Copying an object under its own descendant
    // therefore does not make this walk run into the copy.
    CloneTree(original, nullptr, pairs, map, components, true);
    building.Restore();

    // A reference to a child of the original becomes the child's copy, while one to an outside
    // object is not in the map and comes back unchanged.
    FieldCopier copier([&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    });
    // This waits until the whole tree exists, because a field may refer to a component that is
    // cloned later than its owner.
    for (auto& [from, to] : components) {
        const ComponentType* type = TypeRegistry::Get().FindComponent(std::type_index(typeid(*from)));
        if (!type || !type->copy) continue;
        try {
            type->copy(*from, *to, copier);
        } catch (...) {
            // The component stays in the copy with whatever fields were set before the throw.
            Debug::LogError(fmt::format("Instantiate: '{}': the fields of {} could not be copied ({})",
                                        from->gameObject().path(), type->name, CurrentExceptionText()));
        }
    }
    if (component && copyOfComponent) {
        // Looked up before adoption, so the caller's pointer is already set when the copy's first
        // messages run.
        auto it = map.find(const_cast<Component*>(component));
        *copyOfComponent = it == map.end() ? nullptr : static_cast<Component*>(it->second);
    }
    return engine.AdoptStaged(staging, parent);
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Copy(original, parent, nullptr, nullptr);
}

GameObject& InstantiateTracking(const GameObject& original, Transform* parent, const Component& component,
                                Component*& copyOfComponent) {
    copyOfComponent = nullptr;
    return Copy(original, parent, &component, &copyOfComponent);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject& copy = Instantiate(original, parent);
    // Applied after Instantiate returns, so Awake and OnEnable still see the original's local
    // transform.
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace engine
