#include "platform/core/scene_loader.h"

#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <fmt/format.h>

#include "platform/core/asset.h"
#include "platform/core/content_errors.h"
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
    // The prefabs the object was made from, outermost first ("units/rifle_platoon > units/unit").
    std::string prefab;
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

// Where the object paths written in one file lead. In a prefab, a path that starts with the
// name of the prefab's root leads into the instance being made ("Unit/Body" in units/unit.json
// is the Body of that instance, wherever it is placed and whatever it is called); any other path
// is looked up as the file that placed the prefab looks it up.
class PathScope final : public ReferenceResolver {
public:
    PathScope(ReferenceResolver& outer, const PathScope* parent, std::string prefab, std::string file)
        : parent(parent), prefab(std::move(prefab)), file(std::move(file)), outer_(outer) {}

    GameObject* FindObject(std::string_view path) const override {
        if (root) {
            const auto slash = path.find('/');
            if (path.substr(0, slash) == rootName) {
                if (slash == std::string_view::npos) return root;
                Transform* t = root->transform().Find(path.substr(slash + 1));
                return t ? &t->gameObject() : nullptr;
            }
        }
        return outer_.FindObject(path);
    }
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string* error) override {
        return outer_.LoadAsset(path, error);
    }
    // The prefabs placed to reach this file, outermost first, for error texts; the file being
    // read itself is named by the error's source.
    std::string Chain() const {
        std::string out;
        for (const PathScope* s = this; s && s->parent; s = s->parent) out = out.empty() ? s->prefab : s->prefab + " > " + out;
        return out;
    }

    const PathScope* const parent;  // the file that placed this prefab; null for the file read
    const std::string prefab;       // as the placing entry names it
    const std::string file;
    std::string rootName;           // the prefab root's own name
    GameObject* root = nullptr;     // the instance, once made

private:
    ReferenceResolver& outer_;
};

using Deferred = std::vector<std::function<void()>>;

// Everything one file read keeps until its references are resolved.
struct Reading {
    FileResolver& files;
    Deferred& deferred;  // reference steps
    Deferred& checks;    // the components' load checks, run after them
    std::deque<PathScope> scopes;
    std::deque<Json> pieces;                  // component entries split among the files giving them
    std::map<std::string, Json> prefabFiles;  // by file: each prefab file is read once per file read
};

// One entry describing an object: its own, or one of the prefab instance entries it is made of.
struct Layer {
    const Json* entry;
    PathScope* scope;          // how the entry's paths resolve
    bool isOverride = false;   // from an instance's "overrides": names no object and no prefab
};

// An object as its entries describe it: the innermost prefab's root entry first, then each entry
// that places that prefab (and overrides of it) up to the file being read.
struct ObjectDef {
    std::vector<Layer> layers;
    std::vector<PathScope*> instanceOf;  // the prefabs whose root this object is
};

// An instance's override of an object below it, by path from the object whose children are read.
struct Override {
    std::string path;
    const Json* entry;
    PathScope* scope;
    bool used = false;
};

std::string PrefabFile(const std::string& prefabPath) {
    return (std::filesystem::path(Engine::Current().dataPath()) / "prefabs" / (prefabPath + ".json")).string();
}

bool IsPrefabName(const std::string& name) { return static_cast<bool>(SceneLoader::PrefabFileOf(name)); }

std::string EntryPath(const Json& entry, const std::string& parentPath) {
    auto it = entry.find("name");
    if (it == entry.end() || !it->is_string()) return parentPath;
    return parentPath.empty() ? it->get<std::string>() : parentPath + "/" + it->get<std::string>();
}

std::string EffectiveName(const std::vector<Layer>& layers) {
    std::string name = "GameObject";
    for (const Layer& l : layers) {
        if (l.isOverride) continue;
        if (auto it = l.entry->find("name"); it != l.entry->end() && it->is_string()) name = it->get<std::string>();
    }
    return name;
}

const Json& PrefabRoot(const std::string& name, const std::string& file, const std::string& where,
                       const PathScope& scope, Reading& r) {
    auto it = r.prefabFiles.find(file);
    if (it == r.prefabFiles.end()) {
        Result<std::string> text = FileSystem::ReadAllText(file);
        if (!text) throw LoadError{where, "prefab", "no prefab '" + name + "': " + text.error(), scope.Chain()};
        Result<Json> json = JsonUtil::ParseUnordered(*text, file);
        if (!json) throw LoadError{where, "prefab", "prefab '" + name + "': " + json.error(), scope.Chain()};
        it = r.prefabFiles.emplace(file, std::move(*json)).first;
    }
    const Json& j = it->second;
    const auto objects = j.is_object() ? j.find("objects") : j.end();
    if (!j.is_object() || j.size() != 1 || objects == j.end() || !objects->is_array() || objects->size() != 1) {
        throw LoadError{where, "prefab", "prefab '" + name + "': a prefab file holds {\"objects\": [ one root object ]}",
                        scope.Chain()};
    }
    return (*objects)[0];
}

// The layers of one entry of a file: the entry itself, or, when it places a prefab, the prefab's
// root (itself expanded) and then the entry.
ObjectDef Expand(const Json& entry, PathScope* scope, const std::string& parentPath, Reading& r) {
    if (!entry.is_object()) throw LoadError{parentPath, {}, "expected an object", scope->Chain()};
    ObjectDef def;
    auto p = entry.find("prefab");
    if (p == entry.end()) {
        def.layers.push_back({&entry, scope});
        return def;
    }
    const std::string where = EntryPath(entry, parentPath);
    if (!p->is_string() || !IsPrefabName(p->get<std::string>())) {
        throw LoadError{where, "prefab", "expected a prefab name below prefabs/, such as \"units/unit\"", scope->Chain()};
    }
    const std::string name = p->get<std::string>();
    const std::string file = PrefabFile(name);
    for (const PathScope* s = scope; s; s = s->parent) {
        if (s->file != file) continue;
        std::string loop = name;
        for (const PathScope* t = scope; t != s; t = t->parent) loop = t->prefab + " > " + loop;
        throw LoadError{where, "prefab", "prefab '" + name + "' contains itself: " + name + " > " + loop, scope->Chain()};
    }
    const Json& root = PrefabRoot(name, file, where, *scope, r);
    PathScope& own = r.scopes.emplace_back(*scope, scope, name, file);
    def = Expand(root, &own, parentPath, r);
    own.rootName = EffectiveName(def.layers);
    def.layers.push_back({&entry, scope});
    def.instanceOf.push_back(&own);
    return def;
}

struct Part {
    const Json* entry;
    PathScope* scope;
};
using ComponentParts = std::vector<Part>;

const std::string& ComponentTypeName(const Json& cj, const std::string& path, const std::string& chain) {
    if (!cj.is_object()) throw LoadError{path, "components", "expected an object", chain};
    auto t = cj.find("type");
    if (t == cj.end() || !t->is_string()) throw LoadError{path, "type", "component without a type", chain};
    return t->get_ref<const std::string&>();
}

// Merges a later file's component list over the components so far. The n-th entry of a type
// merges into the n-th component of that type; a component there is none of is added just before
// the component the next merging entry merges into, or after all of them when none follows.
void MergeComponents(std::vector<ComponentParts>& comps, const Json& list, PathScope* scope, const std::string& path,
                     const std::string& chain) {
    std::vector<std::vector<ComponentParts>> before(comps.size());
    std::vector<ComponentParts> pending;
    std::map<std::string, int, std::less<>> seen;
    for (const Json& cj : list) {
        const std::string& type = ComponentTypeName(cj, path, chain);
        int n = seen[type]++;
        std::size_t match = comps.size();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (ComponentTypeName(*comps[i].front().entry, path, chain) == type && n-- == 0) {
                match = i;
                break;
            }
        }
        if (match == comps.size()) {
            pending.push_back({{&cj, scope}});
            continue;
        }
        comps[match].push_back({&cj, scope});
        for (auto& added : pending) before[match].push_back(std::move(added));
        pending.clear();
    }
    std::vector<ComponentParts> out;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        for (auto& added : before[i]) out.push_back(std::move(added));
        out.push_back(std::move(comps[i]));
    }
    for (auto& added : pending) out.push_back(std::move(added));
    comps = std::move(out);
}

void ReadObject(const ObjectDef& def, GameObject* parent, const std::string& parentPath,
                std::vector<Override> inherited, Reading& r) {
    const std::string chain = def.layers.front().scope->Chain();
    std::string name = "GameObject";
    for (const Layer& l : def.layers) {
        if (l.isOverride) continue;
        if (auto it = l.entry->find("name"); it != l.entry->end()) {
            if (!it->is_string()) throw LoadError{parentPath, "name", "expected a text", chain};
            name = it->get<std::string>();
        }
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (const Layer& l : def.layers) {
        const bool instance = !l.isOverride && l.entry->contains("prefab");
        for (auto it = l.entry->begin(); it != l.entry->end(); ++it) {
            static const char* known[] = {"active", "position", "rotation", "scale", "layer", "tag", "components", "children"};
            bool ok = (it.key() == "name" && !l.isOverride) || (instance && (it.key() == "prefab" || it.key() == "overrides"));
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) throw LoadError{path, it.key(), "unknown key", chain};
        }
    }
    GameObject& go = GameObject::Create(name, parent);
    for (PathScope* s : def.instanceOf) s->root = &go;
    // A property is the last entry's that gives it.
    auto find = [&](const char* key) -> const Json* {
        const Json* found = nullptr;
        for (const Layer& l : def.layers) {
            if (auto it = l.entry->find(key); it != l.entry->end()) found = &*it;
        }
        return found;
    };
    auto floats = [&](const char* key, int n, float* out) {
        const Json* it = find(key);
        if (!it) return false;
        if (!it->is_array() || static_cast<int>(it->size()) != n) throw LoadError{path, key, fmt::format("expected a list of {} numbers", n), chain};
        for (int i = 0; i < n; ++i) {
            const Json& v = (*it)[static_cast<std::size_t>(i)];
            if (!v.is_number()) throw LoadError{path, key, fmt::format("expected a list of {} numbers", n), chain};
            const std::optional<float> f = FloatNumber<float>(v);
            if (!f) throw LoadError{path, key, FloatNumberExpected<float>(), chain};
            out[i] = *f;
        }
        return true;
    };
    float v[4];
    if (floats("position", 3, v)) go.transform().SetLocalPosition({v[0], v[1], v[2]});
    if (floats("scale", 3, v)) go.transform().SetLocalScale({v[0], v[1], v[2]});
    if (const Json* it = find("rotation")) {
        // Euler angles in degrees, [x, y, z], or a quaternion [x, y, z, w].
        if (it->is_array() && it->size() == 3) {
            floats("rotation", 3, v);
            go.transform().SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
        } else if (floats("rotation", 4, v)) {
            go.transform().SetLocalRotation(Quaternion::Normalize({v[0], v[1], v[2], v[3]}));
        }
    }
    if (const Json* it = find("layer")) {
        const std::optional<int> layer = it->is_number_integer() ? WholeNumber<int>(*it) : std::nullopt;
        if (!layer || *layer < 0 || *layer > 31) throw LoadError{path, "layer", "expected a layer 0 to 31", chain};
        go.SetLayer(*layer);
    }
    if (const Json* it = find("tag")) {
        if (!it->is_string()) throw LoadError{path, "tag", "expected a text", chain};
        go.SetTag(it->get<std::string>());
    }
    if (const Json* it = find("active")) {
        if (!it->is_boolean()) throw LoadError{path, "active", "expected true or false", chain};
        go.SetActive(it->get<bool>());
    }

    std::vector<ComponentParts> comps;
    bool listed = false;
    for (const Layer& l : def.layers) {
        auto it = l.entry->find("components");
        if (it == l.entry->end()) continue;
        if (!it->is_array()) throw LoadError{path, "components", "expected a list", chain};
        if (listed) {
            MergeComponents(comps, *it, l.scope, path, chain);
            continue;
        }
        for (const Json& cj : *it) comps.push_back({{&cj, l.scope}});
        listed = true;
    }
    for (const ComponentParts& parts : comps) {
        const Json& cj = *parts.front().entry;
        const std::string typeName = ComponentTypeName(cj, path, chain);
        const ComponentType* type = TypeRegistry::Get().FindComponent(typeName);
        if (!type) throw LoadError{path, "type", "unknown component type '" + typeName + "'", chain};
        const std::size_t before = r.deferred.size();
        Component* made = nullptr;
        try {
            made = &type->add(go);
        } catch (const std::exception& e) {
            throw LoadError{path, {}, typeName + " could not be made: " + e.what(), chain};
        } catch (...) {
            throw LoadError{path, {}, typeName + " could not be made", chain};
        }
        Component& c = *made;
        std::vector<std::string> unknown;
        auto read = [&](const Json& fields, PathScope& scope) {
            FieldReader reader(fields, scope, r.deferred);
            try {
                type->read(c, reader);
            } catch (const FieldError& e) {
                throw LoadError{path, JoinField(typeName, e.field), e.message, chain};
            } catch (const std::exception& e) {
                throw LoadError{path, typeName, e.what(), chain};
            } catch (...) {
                throw LoadError{path, typeName, "unexpected error while reading", chain};
            }
            if (unknown.empty()) unknown = reader.UnknownKeys({"type", "enabled"});
        };
        const Json* enabled = nullptr;
        if (parts.size() == 1) {
            read(cj, *parts.front().scope);
            if (auto e = cj.find("enabled"); e != cj.end()) enabled = &*e;
        } else {
            // Each field is read from the last file that gives it, its paths resolved as that file
            // resolves them.
            std::map<std::string, std::size_t, std::less<>> owner;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (auto it = parts[i].entry->begin(); it != parts[i].entry->end(); ++it) {
                    if (it.key() != "type") owner[it.key()] = i;
                }
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                Json& piece = r.pieces.emplace_back(Json::object());
                piece["type"] = typeName;
                for (const auto& [key, from] : owner) {
                    if (from == i && key != "enabled") piece[key] = parts[i].entry->at(key);
                }
                if (i == 0 || piece.size() > 1) read(piece, *parts[i].scope);
            }
            if (auto e = owner.find("enabled"); e != owner.end()) enabled = &parts[e->second].entry->at("enabled");
        }
        // Every behaviour can be placed switched off, as in the editor.
        if (enabled) {
            auto* behaviour = dynamic_cast<Behaviour*>(&c);
            if (!behaviour) throw LoadError{path, typeName + ".enabled", typeName + " cannot be switched off", chain};
            if (!enabled->is_boolean()) throw LoadError{path, typeName + ".enabled", "expected true or false", chain};
            behaviour->SetEnabled(enabled->get<bool>());
        }
        if (!unknown.empty()) throw LoadError{path, typeName + "." + unknown.front(), "unknown field", chain};
        if (type->check) {
            r.checks.push_back([check = type->check, ref = Ref<Component>(&c), path, typeName, chain] {
                if (!ref) return;
                try {
                    check(*ref);
                } catch (const FieldError& e) {
                    throw LoadError{path, JoinField(typeName, e.field), e.message, chain};
                }
            });
        }
        // Give the deferred steps of this component their place for error texts.
        for (std::size_t k = before; k < r.deferred.size(); ++k) {
            r.deferred[k] = [inner = std::move(r.deferred[k]), path, typeName, chain] {
                try {
                    inner();
                } catch (const FieldError& e) {
                    throw LoadError{path, JoinField(typeName, e.field), e.message, chain};
                } catch (const std::exception& e) {
                    throw LoadError{path, typeName, e.what(), chain};
                } catch (...) {
                    throw LoadError{path, typeName, "unexpected error while reading", chain};
                }
            };
        }
    }

    // Overrides of objects below this one: the instance's own (inner files first), then those
    // the objects above it passed down.
    std::vector<Override> overrides;
    for (const Layer& l : def.layers) {
        if (l.isOverride) continue;
        auto it = l.entry->find("overrides");
        if (it == l.entry->end()) continue;
        if (!it->is_object()) throw LoadError{path, "overrides", "expected an object of paths below the instance", chain};
        for (auto o = it->begin(); o != it->end(); ++o) {
            if (!o->is_object()) throw LoadError{path, "overrides." + o.key(), "expected an object", chain};
            overrides.push_back({o.key(), &*o, l.scope});
        }
    }
    for (Override& o : inherited) overrides.push_back(std::move(o));
    for (const Layer& l : def.layers) {
        auto it = l.entry->find("children");
        if (it == l.entry->end()) continue;
        if (!it->is_array()) throw LoadError{path, "children", "expected a list", chain};
        for (const Json& child : *it) {
            ObjectDef childDef = Expand(child, l.scope, path, r);
            // An override goes to the first child of that name, as a path finds it.
            const std::string childName = EffectiveName(childDef.layers);
            std::vector<Override> below;
            for (Override& o : overrides) {
                if (o.used) continue;
                if (o.path == childName) {
                    childDef.layers.push_back({o.entry, o.scope, true});
                    o.used = true;
                } else if (o.path.size() > childName.size() && o.path.starts_with(childName) &&
                           o.path[childName.size()] == '/') {
                    below.push_back({o.path.substr(childName.size() + 1), o.entry, o.scope});
                    o.used = true;
                }
            }
            ReadObject(childDef, &go, path, std::move(below), r);
        }
    }
    for (const Override& o : overrides) {
        if (!o.used) throw LoadError{path, "overrides", "no object '" + o.path + "' below it to override", chain};
    }
}

std::string Describe(const std::string& source, const LoadError& e) {
    std::string out = source;
    if (!e.objectPath.empty()) out += ": object '" + e.objectPath + "'";
    if (!e.prefab.empty()) out += ": from prefab '" + e.prefab + "'";
    if (!e.field.empty()) out += ": field '" + e.field + "'";
    return out + ": " + e.message;
}

// prefabFile names the prefab being read (null for a scene), so that one naming itself is caught
// at once.
bool ReadInto(const Json& root, const std::string& source, Scene& scene, std::string& error,
              const std::string& prefabName = {}, const std::string& prefabFile = {}) {
    FileResolver resolver(scene);
    Deferred deferred;
    Deferred checks;
    Reading reading{resolver, deferred, checks, {}, {}, {}};
    PathScope& top = reading.scopes.emplace_back(resolver, nullptr, prefabName, prefabFile);
    Engine& engine = Engine::Current();
    Scene* saved = engine.SwapBuildingScene(&scene);
    try {
        if (!root.is_object()) throw LoadError{{}, {}, "expected an object with \"objects\"", {}};
        auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) throw LoadError{{}, "objects", "expected a list of objects", {}};
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() != "objects") throw LoadError{{}, it.key(), "unknown key", {}};
        }
        for (const Json& o : *objects) ReadObject(Expand(o, &top, {}, reading), nullptr, {}, {}, reading);
        for (auto& step : deferred) step();
        for (auto& check : checks) check();
    } catch (const LoadError& e) {
        engine.SwapBuildingScene(saved);
        error = Describe(source, e);
        scene.Clear();
        return false;
    } catch (const FieldError& e) {
        engine.SwapBuildingScene(saved);
        error = Describe(source, LoadError{{}, e.field, e.message, {}});
        scene.Clear();
        return false;
    } catch (const std::exception& e) {
        // Anything else thrown while reading (out of memory ...) fails the file the same way.
        engine.SwapBuildingScene(saved);
        error = Describe(source, LoadError{{}, {}, e.what(), {}});
        scene.Clear();
        return false;
    } catch (...) {
        engine.SwapBuildingScene(saved);
        error = Describe(source, LoadError{{}, {}, "unexpected error while reading", {}});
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

Result<std::string> SceneLoader::PrefabFileOf(const std::string& name) {
    const std::string prefabs = FileSystem::Combine(Engine::Current().dataPath(), "prefabs");
    if (name.ends_with(".json"))
        return Error{"refused prefab '" + name + "': expected a prefab name below '" + prefabs + "', without .json"};
    Result<std::string> file = FileSystem::JoinInside(prefabs, name + ".json");
    if (!file) return Error{"refused prefab '" + name + "': " + file.error()};
    return file;
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefabPath, Transform* parent, std::string& error) {
    Engine& engine = Engine::Current();
    // Prefab names come from content: they name a file below prefabs/, never one elsewhere.
    const Result<std::string> inside = PrefabFileOf(prefabPath);
    if (!inside) {
        error = inside.error();
        return nullptr;
    }
    const std::string file = PrefabFile(prefabPath);
    Scene staging("prefab", file);
    Result<std::string> text = FileSystem::ReadAllText(file);
    if (!text) {
        error = text.error();
        return nullptr;
    }
    Result<Json> root = JsonUtil::ParseUnordered(*text, file);
    if (!root) {
        error = root.error();
        return nullptr;
    }
    if (!ReadInto(*root, file, staging, error, prefabPath, file)) return nullptr;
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
    if (!go) ContentErrors::Report(error);
    return go;
}

}  // namespace engine
