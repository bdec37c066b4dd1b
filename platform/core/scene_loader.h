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
// A prefab file has the same form with one root object.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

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

    // Creates a prefab's object tree under parent (or in the active scene) and sends it the
    // lifecycle messages of a new object. Returns null (with the error text) on failure.
    static GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent,
                                         std::string& error);
};

// Instantiates <data>/prefabs/<path>.json; logs the error and returns null on failure.
GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent = nullptr);

}  // namespace engine
