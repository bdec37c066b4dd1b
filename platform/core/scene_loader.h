// Reads scene and prefab files: a JSON tree of objects, each with its components and their
// fields (see type_registry.h). Every object of a file is created first; references by object
// path, asset paths and persistent calls are resolved afterwards. Any error -- syntax, unknown
// type, missing object, wrong field type -- is one text naming the file, the object path and the
// field, and nothing of the file is kept.
//
//     { "objects": [ { "name": "Map", "active": true, "position": [0, 0, 0], "layer": 0,
//                      "components": [ { "type": "MapGrid", "scaleDenominator": 10000 } ],
//                      "children": [ ... ] } ] }
//
// A prefab file has the same form with one root object. Paths written in a prefab that start
// with its root's name lead into the instance being made ("Unit/Body"), whatever the instance is
// called and wherever it is placed; other paths resolve as in the file that places the prefab.
//
// An entry may place a prefab (prefabs/<name>.json), expanded when the file is read, before any
// reference is resolved, so that paths into the instance resolve as into any object:
//
//     { "prefab": "units/rifle_platoon", "name": "Alpha 1-1", "position": [2.2, 0, 1.72],
//       "components": [ { "type": "UnitController", "unitId": 1 } ],
//       "children": [ ... ],
//       "overrides": { "Info": { "components": [ { "type": "UnitInfoPanel", "panelRoot": "..." } ] } } }
//
// - name, position, rotation, scale, active, layer and tag replace the prefab root's.
// - components merge field by field: the n-th entry of a type merges into the prefab's n-th
//   component of that type, each field it gives replacing the prefab's (a list as a whole); a
//   component the prefab has none of (or fewer of) is added just before the component that the
//   next merging entry merges into, or after all of them when none follows. Components keep the
//   prefab's order.
// - children are added after the prefab's children.
// - overrides: an object below the instance, by path from it, with the same keys as an entry
//   (without name, prefab and overrides), merged the same way; a path goes to the first object
//   of that name, as references do.
// The fields an entry gives resolve their paths as its own file does. A prefab may place other
// prefabs; one that places itself, directly or through others, is an error. Errors inside an
// instance name the prefabs it was made from.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/result.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneLoader {
public:
    // Fills a scene that is not yet live from a file; false with the error text on failure
    // (the scene is then left empty).
    static bool ReadFile(const std::string& file, Scene& scene, std::string& error);
    // As ReadFile, from JSON text; source names it in error texts.
    static bool ReadText(const std::string& text, const std::string& source, Scene& scene, std::string& error);

    // The file of a prefab name: <data>/prefabs/<name>.json. A name from content stays inside
    // prefabs/ by the rule of asset paths (FileSystem::JoinInside): an absolute name, one with a
    // "." or ".." part, or one ending in .json is an error value.
    static Result<std::string> PrefabFileOf(const std::string& name);

    // Creates a prefab's object tree under parent (or in the active scene) and sends it the
    // lifecycle messages of a new object. Returns null (with the error text) on failure, a name
    // that PrefabFileOf refuses among them.
    static GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent,
                                         std::string& error);
};

// Instantiates <data>/prefabs/<path>.json; reports the error as a content error
// (ContentErrors::Report) and returns null on failure.
GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent = nullptr);

}  // namespace engine
