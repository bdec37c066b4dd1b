// EditorObject: marks an object the player placed in the mission editor, with its numeric id
// (0: none given yet) and its object kind (1 to 14, EditorObjectKind). Records of a user mission
// refer to objects by these ids. The mission editor's registry (MissionEditorManager) lists every
// live editor object; an object joins it at its Start or its first SetId and leaves it when it is
// destroyed, and then every link holder among the registered objects forgets its id
// (editor_link_holder.h). linkedTransform is the transform that stands for the object on the map
// when it is not the object's own (an EditorObjectLink sets it).
//
//     auto& e = placed.AddComponent<EditorObject>();
//     e.kind = 3;
//     e.SetId(record.id);   // before its first frame: a recreated object keeps its saved id
#pragma once

#include <string>

#include "frontend/transform_link.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

// The kinds of placed objects; a record list of the user mission file belongs to each.
enum class EditorObjectKind : int {
    Event = 1,
    MapMarker = 2,
    PlacedUnit = 3,
    Dialogue = 4,
    DialogueGroup = 5,
    DialogueOption = 6,
    MapPoint = 7,
    SpawnGroup = 8,
    SpawnPoint = 9,
    MapNote = 10,
    PlacedObject = 11,
    LayeredObject = 12,
    PointGroup = 13,
    GroupedPoint = 14,
};

class EditorObject : public engine::Behaviour, public TransformLink {
public:
    // The text the engine's instantiation appends to a copy's name.
    static constexpr const char* kCopyMarker = "(Clone)";

    // The last id handed out in this run; ids only grow, across clears and reloads.
    static inline engine::EngineStatic<int> lastId = 0;

    int id = 0;
    int kind = 0;
    engine::Ref<engine::Transform> linkedTransform;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
    }

    // The id, handing out the next one first when the object has none.
    int GetId();
    // Takes the object out of the registry (when it is registered under its current id), sets
    // the id (lifting lastId to it) and registers it again. SetId(0) leaves the id at 0, so the
    // registration hands out a fresh one.
    void SetId(int newId);

    // name with every occurrence of kCopyMarker removed.
    static std::string WithoutCopyMarker(std::string name);

    void LinkTransform(engine::Transform& target) override { linkedTransform = &target; }

    // Leaves the registry and, when it was registered under its id, has every registered link
    // holder forget the id. OnDestroy does it; the engine sends no OnDestroy to an object that
    // was never active (a row inside a folded one), so whoever deletes such objects calls it.
    void Retire();
    // Every registered link holder forgets the id.
    static void ForgetLinksTo(int gone);

protected:
    // Registers again (so the object moves to the end of the registry) and drops the copy
    // marker from its object's name.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
