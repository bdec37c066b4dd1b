// Map points of the mission editor (kind 7): the named points of the map point registry that
// move orders name. The map point palette (MapPointSpawner) has one item per point type, each a
// child object with a MapPointPaletteKey, a UiDrag carrying that type's point prefab and a text;
// a type can be placed once: a point hides its type's item when it starts and shows it again when
// it is destroyed. Loading recreates each saved point with CreatePoint under the map point root;
// a loaded point has no saved id and takes a fresh one.
#pragma once

#include <map>

#include "mission/editor_mission_data.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class EditorMapPoint : public engine::Behaviour {
public:
    int pointType = 0;
    SerializableVector3 position;

    template <class V>
    void Fields(V& v) {
        v("pointType", pointType);
    }

    // Stores both and moves the object to the position.
    void Apply(int type, const SerializableVector3& at);
    // The type and the object's current world position.
    MapPointRecord GetRecord() const;

protected:
    void Start() override;
    void OnDestroy() override;
};

// The point type a map point palette item places.
class MapPointPaletteKey : public engine::Behaviour {
public:
    int pointType = 0;

    template <class V>
    void Fields(V& v) {
        v("pointType", pointType);
    }
};

class MapPointSpawner : public engine::Behaviour {
public:
    // The object the loaded points are made under.
    static constexpr const char* kPointRootName = "Editor map points";

    bool paletteBuilt = false;
    static inline engine::EngineStatic<std::map<int, engine::Ref<engine::GameObject>>> paletteItems;

    template <class V>
    void Fields(V&) {}

    // Once per spawner: each key beneath it (inactive ones too, hierarchy order) becomes its
    // type's item, the first of a type winning; the item's first text shows the type's name.
    void BuildPalette();
    // The type's item's prefab made under the point root, kind 7, the type and position applied.
    // Nothing for a type without an item.
    EditorMapPoint* CreatePoint(int pointType, const SerializableVector3& position);

    static void HideItemOf(const EditorMapPoint& point);
    static void ShowItemOf(const EditorMapPoint& point);
    static void ClearPalette() { paletteItems->clear(); }

protected:
    void Start() override { BuildPalette(); }
    void OnDestroy() override { ClearPalette(); }
};

}  // namespace game
