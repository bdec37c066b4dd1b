// Layered objects of the mission editor (kind 12): props chosen by a type (LayeredObjectType),
// drawn on the editor's own layer. The palette (LayeredObjectSpawner) is the objects beneath it,
// each with a UiDrag carrying the prop's prefab and named so that the name begins with the name
// of the type it places. A prop keeps the type of its prefab, whatever a record says.
#pragma once

#include "mission/editor_mission_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class LayeredObject : public engine::Behaviour {
public:
    // The layer the editor draws props on (the engine's layers are numbers: 8 is the first one
    // of the game's own).
    static constexpr int kEditorLayer = 8;

    int objectType = 0;

    template <class V>
    void Fields(V& v) {
        v("objectType", objectType);
    }

    // In the editor: the object and its direct children go to the editor layer.
    void SetEditorLayer();
    // The object's EditorObject (added when missing) becomes kind 12.
    void EnsureEditorObject();
    // The id and the placement of the record; the type stays the prefab's.
    void Apply(const LayeredObjectRecord& r);
    LayeredObjectRecord GetRecord();

protected:
    void Start() override {
        SetEditorLayer();
        EnsureEditorObject();
    }
};

class LayeredObjectSpawner : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    // The first active item whose name begins with the record's type name: its prefab made at
    // the scene root with the record applied. Nothing when none matches.
    LayeredObject* CreateObject(const LayeredObjectRecord& record);
};

}  // namespace game
