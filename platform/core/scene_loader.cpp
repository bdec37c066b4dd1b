#include "platform/core/scene_loader.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <fmt/format.h>

#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"
#include "platform/io/file_system.h"
#include "platform/io/json_util.h"

namespace engine {
namespace {

struct LoadError {
    std::string objectPath;
    std::string field;
    std::string message;
};

class FileResolver final : public ReferenceResolver {
public:
    explicit FileResolver(Scene& scene) : scene_(scene) {}
    GameObject* FindObject(std::string_view path) const override {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (GameObject* root : scene_.GetRootGameObjects()) {
            if (root->name() != head) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string* error) override {
        return Assets().LoadAny(path, error);
    }

private:
    Scene& scene_;
};

using Deferred = std::vector<std::function<void()>>;

// Deferred holds the reference steps; checks the components' load checks, run after them.
void ReadObject(const Json& j, GameObject* parent, const std::string& parentPath, FileResolver& resolver,
                Deferred& deferred, Deferred& checks) {
    if (!j.is_object()) throw LoadError{parentPath, {}, "expected an object"};
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) throw LoadError{parentPath, "name", "expected a text"};
        name = it->get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"name", "active", "position", "rotation", "scale", "layer", "tag",
                                      "components", "children"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw LoadError{path, it.key(), "unknown key"};
    }
    GameObject& go = GameObject::Create(name, parent);
    auto floats = [&](const char* key, int n, float* out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_array() || static_cast<int>(it->size()) != n) throw LoadError{path, key, fmt::format("expected a list of {} numbers", n)};
        for (int i = 0; i < n; ++i) {
            const Json& v = (*it)[static_cast<std::size_t>(i)];
            if (!v.is_number()) throw LoadError{path, key, fmt::format("expected a list of {} numbers", n)};
            const std::optional<float> f = FloatNumber<float>(v);
            if (!f) throw LoadError{path, key, FloatNumberExpected<float>()};
            out[i] = *f;
        }
        return true;
    };
    float v[4];
    if (floats("position", 3, v)) go.transform().SetLocalPosition({v[0], v[1], v[2]});
    if (floats("scale", 3, v)) go.transform().SetLocalScale({v[0], v[1], v[2]});
    if (auto it = j.find("rotation"); it != j.end()) {
        // Euler angles in degrees, [x, y, z], or a quaternion [x, y, z, w].
        if (it->is_array() && it->size() == 3) {
            floats("rotation", 3, v);
            go.transform().SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
        } else if (floats("rotation", 4, v)) {
            go.transform().SetLocalRotation(Quaternion::Normalize({v[0], v[1], v[2], v[3]}));
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        const std::optional<int> layer = it->is_number_integer() ? WholeNumber<int>(*it) : std::nullopt;
        if (!layer || *layer < 0 || *layer > 31) throw LoadError{path, "layer", "expected a layer 0 to 31"};
        go.SetLayer(*layer);
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) throw LoadError{path, "tag", "expected a text"};
        go.SetTag(it->get<std::string>());
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) throw LoadError{path, "active", "expected true or false"};
        go.SetActive(it->get<bool>());
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw LoadError{path, "components", "expected a list"};
        for (const Json& cj : *it) {
            if (!cj.is_object()) throw LoadError{path, "components", "expected an object"};
            auto t = cj.find("type");
            if (t == cj.end() || !t->is_string()) throw LoadError{path, "type", "component without a type"};
            const std::string typeName = t->get<std::string>();
            const ComponentType* type = TypeRegistry::Get().FindComponent(typeName);
            if (!type) throw LoadError{path, "type", "unknown component type '" + typeName + "'"};
            const std::size_t before = deferred.size();
            Component* made = nullptr;
            try {
                made = &type->add(go);
            } catch (const std::exception& e) {
                throw LoadError{path, {}, typeName + " could not be made: " + e.what()};
            } catch (...) {
                throw LoadError{path, {}, typeName + " could not be made"};
            }
            Component& c = *made;
            FieldReader reader(cj, resolver, deferred);
            try {
                type->read(c, reader);
            } catch (const FieldError& e) {
                throw LoadError{path, JoinField(typeName, e.field), e.message};
            } catch (const std::exception& e) {
                throw LoadError{path, typeName, e.what()};
            } catch (...) {
                throw LoadError{path, typeName, "unexpected error while reading"};
            }
            // Every behaviour can be placed switched off, as in the editor.
            if (auto e = cj.find("enabled"); e != cj.end()) {
                auto* behaviour = dynamic_cast<Behaviour*>(&c);
                if (!behaviour) throw LoadError{path, typeName + ".enabled", typeName + " cannot be switched off"};
                if (!e->is_boolean()) throw LoadError{path, typeName + ".enabled", "expected true or false"};
                behaviour->SetEnabled(e->get<bool>());
            }
            const auto unknown = reader.UnknownKeys({"type", "enabled"});
            if (!unknown.empty()) throw LoadError{path, typeName + "." + unknown.front(), "unknown field"};
            if (type->check) {
                checks.push_back([check = type->check, ref = Ref<Component>(&c), path, typeName] {
                    if (!ref) return;
                    try {
                        check(*ref);
                    } catch (const FieldError& e) {
                        throw LoadError{path, JoinField(typeName, e.field), e.message};
                    }
                });
            }
            // Give the deferred steps of this component their place for error texts.
            for (std::size_t k = before; k < deferred.size(); ++k) {
                deferred[k] = [inner = std::move(deferred[k]), path, typeName] {
                    try {
                        inner();
                    } catch (const FieldError& e) {
                        throw LoadError{path, JoinField(typeName, e.field), e.message};
                    } catch (const std::exception& e) {
                        throw LoadError{path, typeName, e.what()};
                    } catch (...) {
                        throw LoadError{path, typeName, "unexpected error while reading"};
                    }
                };
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw LoadError{path, "children", "expected a list"};
        for (const Json& child : *it) ReadObject(child, &go, path, resolver, deferred, checks);
    }
}

std::string Describe(const std::string& source, const LoadError& e) {
    std::string out = source;
    if (!e.objectPath.empty()) out += ": object '" + e.objectPath + "'";
    if (!e.field.empty()) out += ": field '" + e.field + "'";
    return out + ": " + e.message;
}

bool ReadInto(const Json& root, const std::string& source, Scene& scene, std::string& error) {
    FileResolver resolver(scene);
    Deferred deferred;
    Deferred checks;
    Engine& engine = Engine::Current();
    Scene* saved = engine.SwapBuildingScene(&scene);
    try {
        if (!root.is_object()) throw LoadError{{}, {}, "expected an object with \"objects\""};
        auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) throw LoadError{{}, "objects", "expected a list of objects"};
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() != "objects") throw LoadError{{}, it.key(), "unknown key"};
        }
        for (const Json& o : *objects) ReadObject(o, nullptr, {}, resolver, deferred, checks);
        for (auto& step : deferred) step();
        for (auto& check : checks) check();
    } catch (const LoadError& e) {
        engine.SwapBuildingScene(saved);
        error = Describe(source, e);
        scene.Clear();
        return false;
    } catch (const FieldError& e) {
        engine.SwapBuildingScene(saved);
        error = Describe(source, LoadError{{}, e.field, e.message});
        scene.Clear();
        return false;
    } catch (const std::exception& e) {
        // Anything else thrown while reading (out of memory ...) fails the file the same way.
        engine.SwapBuildingScene(saved);
        error = Describe(source, LoadError{{}, {}, e.what()});
        scene.Clear();
        return false;
    } catch (...) {
        engine.SwapBuildingScene(saved);
        error = Describe(source, LoadError{{}, {}, "unexpected error while reading"});
        scene.Clear();
        return false;
    }
    engine.SwapBuildingScene(saved);
    return true;
}

}  // namespace

bool SceneLoader::ReadText(const std::string& text, const std::string& source, Scene& scene, std::string& error) {
    Result<Json> root = JsonUtil::ParseUnordered(text, source);
    if (!root) {
        error = root.error();
        return false;
    }
    return ReadInto(*root, source, scene, error);
}

bool SceneLoader::ReadFile(const std::string& file, Scene& scene, std::string& error) {
    Result<std::string> text = FileSystem::ReadAllText(file);
    if (!text) {
        error = text.error();
        return false;
    }
    return ReadText(*text, file, scene, error);
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefabPath, Transform* parent, std::string& error) {
    Engine& engine = Engine::Current();
    std::string file = prefabPath;
    if (!file.ends_with(".json")) file = (std::filesystem::path(engine.dataPath()) / "prefabs" / (prefabPath + ".json")).string();
    Scene staging("prefab", file);
    if (!ReadFile(file, staging, error)) return nullptr;
    if (staging.roots_.size() != 1) {
        error = file + ": a prefab has exactly one root object";
        staging.roots_.clear();
        return nullptr;
    }
    return &engine.AdoptStaged(staging, parent);
}

GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent) {
    std::string error;
    GameObject* go = SceneLoader::InstantiatePrefab(prefabPath, parent, error);
    if (!go) Debug::LogError(error);
    return go;
}

}  // namespace engine
