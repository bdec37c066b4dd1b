/*
 * Owns a scene's root objects and lends out raw pointers to them.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace engine {

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

// Defined here because destroying roots_ needs GameObject's full type, which the header only
// forward-declares.
Scene::~Scene() = default;

void Scene::Clear() {
    if (!live_) roots_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
