/*
 * Builds the object tree and caches in activeInHierarchy_ whether an object, its ancestors and its
 * scene are all active. Create gives ownership to a parent or to a scene's roots, and Attach adds
 * components. In a live scene the engine is told of attachments and activation changes; elsewhere
 * the state is only recorded. The searches read the cached flag, so they pass over inactive
 * objects.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // Put in directly rather than through Attach, because scene_ is still null here. The Transform
    // becomes the first component.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives its object.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& go = *owned;
    if (parent) {
        go.scene_ = parent->scene_;
        go.parent_ = parent;
        // activeSelf_ starts true, so the effective state is simply the parent's. No message is
        // sent, since only the Transform exists yet.
        go.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = Engine::Current().creationScene();
        go.scene_ = scene;
        go.activeInHierarchy_ = scene->live_;
        scene->roots_.push_back(std::move(owned));
    }
    return go;
}

namespace {
GameObject* FindByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->name() != head || !r->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "Registry/Map", head is "Registry" and the Transform searches for "Map". A miss or
        // an inactive target moves on to the next root with the same name.
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) {
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* FindByName(const GameObject& go, std::string_view name) {
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return const_cast<GameObject*>(&go);
    for (const auto& c : go.children()) {
        if (GameObject* hit = FindByName(*c, name)) return hit;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    for (const auto& scene : Engine::Current().scenes()) {
        if (!scene->isLoaded()) continue;
        if (nameOrPath.find('/') != std::string_view::npos) {
            if (GameObject* hit = FindByPath(scene->roots_, nameOrPath)) return hit;
            // Text with a slash is treated as a path only, never as a plain name.
            continue;
        }
        for (const auto& r : scene->roots_) {
            if (GameObject* hit = FindByName(*r, nameOrPath)) return hit;
        }
    }
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Outside a live scene the engine is not called; a Behaviour just takes the next creation
    // number, which records the order of attachment.
    if (scene_ && scene_->live_) Engine::Current().OnComponentAttached(*this, c);
    else if (auto* b = dynamic_cast<Behaviour*>(&c)) b->creationSeq_ = Engine::Current().nextCreationSeq_++;
}

void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf_ && scene_ && scene_->live_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // An object is added before its descendants, so the list handed to SendActivation is in
        // pre-order.
        changed.push_back(this);
    } else if (!now) {
        return;  // nothing below changes either
    }
    for (auto& c : children_) c->RefreshActiveInHierarchy(now, changed);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(parentActive, changed);
    // Under an inactive parent nothing changes in effect: activeSelf_ is stored, changed stays
    // empty and no message goes out.
    if (!changed.empty() && scene_ && scene_->live_) Engine::Current().SendActivation(changed, value);
}

}  // namespace engine
