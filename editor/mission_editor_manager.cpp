/*
 * Gathers the live editor objects into the current mission record and writes it out, and rebuilds
 * the scene from such a record. Objects enter a static registry through Register; Save walks it,
 * turns each object into a record according to its kind and hands the result to EditorMissionFile.
 * LoadScene goes the other way, passing records to the panels and spawners that CachePanels found,
 * so Start must have run first. Map switching carries the placed content from the old map's holder
 * to the new one's. The mission, its folder and the registry are static, while the cached panels
 * and the map index belong to the scene's instance.
 */
#include "editor/mission_editor_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/context_popup.h"
#include "editor/dialogue_panel.h"
#include "editor/editor_map_point.h"
#include "editor/event_panel.h"
#include "editor/editor_mission_file.h"
#include "editor/editor_notice.h"
#include "editor/group_panels.h"
#include "editor/layered_object.h"
#include "editor/map_note_panel.h"
#include "editor/placed_object_spawner.h"
#include "editor/placed_unit.h"
#include "foundation/game_state_flags.h"
#include "platform/core/scene_loader.h"
#include "platform/servers/input.h"
#include "mission/map_point.h"
#include "mission/map_token.h"
#include "platform/io/application.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/file_system.h"

namespace game {

using engine::Debug;

namespace {

// Map points get none either: their records carry no id, so a point takes a new one at every
// load and nothing can link to it; a placeholder for it would only make each save differ.
bool KeepsNoPlaceholder(int kind) {
    return kind == static_cast<int>(EditorObjectKind::MapMarker) || kind == static_cast<int>(EditorObjectKind::PlacedUnit) ||
           kind == static_cast<int>(EditorObjectKind::MapPoint) ||
           kind == static_cast<int>(EditorObjectKind::PlacedObject) ||
           kind == static_cast<int>(EditorObjectKind::LayeredObject);
}

// Where a kind's record list lies in the mission file; kinds without a list come last.
int ListPlace(int kind) {
    // The position in this array is the sort key Save uses for linkable ids, so reordering the
    // entries changes the saved id order. MapMarker gives 0, Dialogue 2, Event 5 and PlacedUnit
    // 13.
    constexpr EditorObjectKind order[] = {EditorObjectKind::MapMarker,      EditorObjectKind::MapPoint,
                                          EditorObjectKind::Dialogue,       EditorObjectKind::DialogueGroup,
                                          EditorObjectKind::DialogueOption, EditorObjectKind::Event,
                                          EditorObjectKind::SpawnPoint,     EditorObjectKind::SpawnGroup,
                                          EditorObjectKind::GroupedPoint,   EditorObjectKind::PointGroup,
                                          EditorObjectKind::MapNote,        EditorObjectKind::PlacedObject,
                                          EditorObjectKind::LayeredObject,  EditorObjectKind::PlacedUnit};
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (static_cast<int>(order[i]) == kind) return i;
    // An unlisted kind gets 14, one past the last entry, and so sorts behind the listed ones.
    return static_cast<int>(std::size(order));
}

// Builds a unit's record from the bare object, for units without a PlacedUnit component. Position
// and rotation are taken in world space but scale is local, and the prefab name is the object's
// name with its copy marker stripped, so renaming such an object changes the prefab that is saved.
PlacedUnitRecord UnitRecord(EditorObject& object) {
    const engine::Transform& t = object.transform();
    PlacedUnitRecord r;
    r.id = object.GetId();
    r.position = SerializableVector3(t.position());
    r.scale = SerializableVector3(t.localScale());
    r.rotation = SerializableVector3(t.rotation().eulerAngles());
    r.prefabName = EditorObject::WithoutCopyMarker(object.gameObject().name());
    return r;
}

// Appends the object's record to its kind's list; false when the kind has no record to give.
bool AppendRecord(EditorMissionData& mission, EditorObject& object) {
    // The kinds with a case here are read from their own component. A case that breaks rather than
    // returns falls to the EditorRecordSource lookup after the switch, which is also the path of
    // dialogues, dialogue groups, dialogue options and events.
    engine::GameObject& go = object.gameObject();
    const int id = object.GetId();
    switch (static_cast<EditorObjectKind>(object.kind)) {
        case EditorObjectKind::MapMarker: {
            const MapToken* token = go.GetComponent<MapToken>();
            if (!token) return false;
            const MapTokenRecord state = token->CaptureState();
            // The values are matched to the record's fields by position, so a change in the field
            // order of MapMarkerRecord must be mirrored here.
            mission.mapMarkers.push_back({state.id, state.text, state.active, state.position, state.tagA, state.tagB});
            return true;
        }
        case EditorObjectKind::PlacedUnit:
            // A unit always yields a record: its component's own if there is one, otherwise one
            // derived from the transform and name.
            if (PlacedUnit* unit = go.GetComponent<PlacedUnit>()) mission.placedUnits.push_back(unit->GetRecord());
            else mission.placedUnits.push_back(UnitRecord(object));
            return true;
        case EditorObjectKind::LayeredObject:
            if (LayeredObject* layered = go.GetComponent<LayeredObject>()) {
                mission.layeredObjects.push_back(layered->GetRecord());
                return true;
            }
            break;
        case EditorObjectKind::MapNote:
            if (MapNote* note = go.GetComponent<MapNote>()) {
                mission.mapNotes.push_back(note->GetRecord());
                return true;
            }
            break;
        case EditorObjectKind::SpawnGroup:
            if (EditorSpawnGroup* group = go.GetComponent<EditorSpawnGroup>()) {
                mission.spawnGroups.push_back(group->GetRecord());
                return true;
            }
            break;
        case EditorObjectKind::SpawnPoint:
            if (EditorSpawnPoint* point = go.GetComponent<EditorSpawnPoint>()) {
                mission.spawnPoints.push_back(point->GetRecord());
                return true;
            }
            break;
        case EditorObjectKind::PointGroup:
            if (EditorPointGroup* group = go.GetComponent<EditorPointGroup>()) {
                mission.pointGroups.push_back(group->GetRecord());
                return true;
            }
            break;
        case EditorObjectKind::GroupedPoint:
            if (EditorGroupedPoint* point = go.GetComponent<EditorGroupedPoint>()) {
                mission.groupedPoints.push_back(point->GetRecord());
                return true;
            }
            break;
        case EditorObjectKind::MapPoint: {
            // The editor's own component wins; a plain MapPoint is the fallback and supplies just
            // its type and world position. No id is stored in either the fallback record or the
            // call that recreates points in LoadScene.
            if (const EditorMapPoint* editorPoint = go.GetComponent<EditorMapPoint>()) {
                mission.mapPoints.push_back(editorPoint->GetRecord());
                return true;
            }
            const MapPoint* point = go.GetComponent<MapPoint>();
            if (!point) return false;
            mission.mapPoints.push_back({static_cast<int>(point->type), SerializableVector3(go.transform().position())});
            return true;
        }
        default:
            break;
    }
    // A kind outside 1 to 14 gives no record, even if the object carries an EditorRecordSource.
    if (object.kind < 1 || object.kind > 14) return false;
    // The source picks the list it appends to; the id is passed in so that the record carries the
    // one under which the object is registered.
    if (EditorRecordSource* source = go.GetComponent<EditorRecordSource>()) {
        source->AppendRecord(mission, id);
        return true;
    }
    return false;
}

// Switches off the direct children and leaves the parent itself active, so a child can later be
// shown again without touching the parent.
void HideChildren(engine::GameObject* parent) {
    if (!parent) return;
    engine::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i).gameObject().SetActive(false);
}

// The true argument includes inactive objects. ShowMap relies on it: SelectMap has already hidden
// the maps when their content holders are looked up.
template <class T>
T* FirstBeneath(engine::GameObject& root) {
    return root.GetComponentInChildren<T>(true);
}

}  // namespace

void MissionEditorManager::Awake() {
    instance = this;
    missionsRoot = engine::FileSystem::Combine(engine::Application::persistentDataPath(), kMissionsFolderName);
    // The standalone copy is made only with flag 4 off and a prefab name set; a prefab that yields
    // no object is passed over.
    if (!GameStateFlags::GetFlag4() && !standalonePrefab.empty()) {
        if (engine::GameObject* copy = engine::InstantiatePrefab(standalonePrefab)) copy->SetName(kStandaloneName);
    }
    // The entry is switched on before the channels are raised, so a listener that reads it already
    // sees the editor as open.
    if (editorOpenEntry) editorOpenEntry->SetBool(true);
    if (openedChannelA) openedChannelA->Raise();
    if (openedChannelB) openedChannelB->Raise();
}

void MissionEditorManager::Start() {
    GameStateFlags::SetFlag7(true);
    if (mapShownChannelB) mapShownChannelB->Raise();
    if (mapShownChannelA) mapShownChannelA->Raise();
    if (MapCameraController* camera = mapCamera.get()) camera->Initialize();
    // LoadScene depends on this cache. Until it is filled, a load creates the map markers and
    // skips the other kinds.
    CachePanels();
}

void MissionEditorManager::CachePanels() {
    // Without a tool panel the cached references stay as they were. With one, a panel type not
    // found beneath it becomes null, and LoadScene then leaves out that panel's records.
    ContextPopup* panel = toolPanel.get();
    if (!panel) return;
    engine::GameObject& root = panel->gameObject();
    dialoguePanel = FirstBeneath<DialoguePanel>(root);
    placedObjectSpawner = FirstBeneath<PlacedObjectSpawner>(root);
    unitSpawner = FirstBeneath<PlacedUnitSpawner>(root);
    layeredObjectSpawner = FirstBeneath<LayeredObjectSpawner>(root);
    mapNotePanel = FirstBeneath<MapNotePanel>(root);
    eventPanel = FirstBeneath<EventPanel>(root);
    spawnGroupPanel = FirstBeneath<SpawnGroupPanel>(root);
    pointGroupPanel = FirstBeneath<PointGroupPanel>(root);
    mapPointSpawner = FirstBeneath<MapPointSpawner>(root);
}

void MissionEditorManager::Update() {
    const bool control = engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
    // GetKeyDown is true just in the frame S goes down, so holding the keys saves once and not in
    // every frame.
    if (control && engine::Input::GetKeyDown(engine::KeyCode::S)) Save();
}

void MissionEditorManager::OnDestroy() {
    if (editorOpenEntry) editorOpenEntry->SetBool(false);
    // Another manager may already have put itself in instance through its Awake; the check keeps
    // this one's destruction from wiping that reference.
    if (instance.get() == this) instance = nullptr;
}

void MissionEditorManager::SelectMap(int index) {
    if (MissionEditorManager* m = instance.get()) {
        // Hiding comes before ShowMap because ShowMap switches the chosen map on but never
        // switches the previous one off.
        m->HideFirstGroup();
        m->HideAllMaps();
        m->ShowMap(index);
    }
    if (EditorMissionData* mission = currentMission.value().get()) mission->mapIndex = index;
}

void MissionEditorManager::HideFirstGroup() { HideChildren(hideOnMapChoiceA.get()); }

void MissionEditorManager::HideAllMaps() {
    for (const auto& map : maps)
        if (map) map->gameObject().SetActive(false);
    HideChildren(hideOnMapChoiceB.get());
}

void MissionEditorManager::ShowMap(int index) {
    // Rejects a bad index or an empty slot before anything changes, so currentMapIndex and the
    // content stay with the old map.
    if (index < 0 || index >= static_cast<int>(maps.size()) || !maps[static_cast<std::size_t>(index)]) return;
    MapGrid& chosen = *maps[static_cast<std::size_t>(index)];
    // The index is -1 until a map has been shown. That first time there is no content to move, and
    // the tool panel's pages are opened instead.
    if (currentMapIndex >= 0) {
        MapGrid* old = currentMapIndex < static_cast<int>(maps.size()) ? maps[static_cast<std::size_t>(currentMapIndex)].get() : nullptr;
        MapContentHolder* from = old ? FirstBeneath<MapContentHolder>(old->gameObject()) : nullptr;
        MapContentHolder* to = FirstBeneath<MapContentHolder>(chosen.gameObject());
        // Both maps need a holder for the move; choosing the same map again gives from == to and
        // leaves the content in place.
        if (from && to && from != to) {
            engine::Transform& source = from->transform();
            // Runs backwards because SetParent takes the child out of source and shifts the later
            // ones down. With three children and the content at 1, moving it turns child 2 into
            // child 1, which has already been visited; a forward walk would skip it.
            for (int i = source.childCount() - 1; i >= 0; --i) {
                engine::Transform& child = source.GetChild(i);
                if (child.gameObject().name() == kContentName) child.SetParent(&to->transform(), false);
            }
        }
    } else if (ContextPopup* panel = toolPanel.get()) {
        panel->ShowContent();
    }
    // Set after the move, since the old map was looked up through the previous value.
    currentMapIndex = index;
    chosen.gameObject().SetActive(true);
    // Sets the grid up again by a direct call, ahead of the channels and the camera, so that both
    // meet a grid that is ready.
    chosen.Awake();
    if (mapShownChannelB) mapShownChannelB->Raise();
    if (mapShownChannelA) mapShownChannelA->Raise();
    if (MapCameraController* camera = mapCamera.get()) camera->Initialize();
}

void MissionEditorManager::LoadScene() {
    const std::shared_ptr<EditorMissionData> mission = currentMission;
    if (!mission) return;
    // The loops run over a full copy, so a creation call that changes currentMission cannot
    // invalidate the list being walked.
    const EditorMissionData m = *mission;
    // Markers go through a static MapGrid function and so need no cached panel.
    for (const MapMarkerRecord& r : m.mapMarkers)
        MapGrid::SpawnMarker(r.id, r.name, r.markerKind, r.markerSubkind, r.position.x, r.position.y, r.position.z);
    if (DialoguePanel* p = dialoguePanel.get()) {
        for (const DialogueRecord& r : m.dialogues) p->CreateDialogue(r);
        for (const DialogueGroupRecord& r : m.dialogueGroups) p->CreateGroup(r);
        for (const DialogueOptionRecord& r : m.dialogueOptions) p->CreateOption(r);
    }
    if (PlacedObjectSpawner* s = placedObjectSpawner.get())
        for (const PlacedObjectRecord& r : m.placedObjects) s->Create(r);
    if (LayeredObjectSpawner* s = layeredObjectSpawner.get())
        for (const LayeredObjectRecord& r : m.layeredObjects) s->CreateObject(r);
    if (PlacedUnitSpawner* s = unitSpawner.get())
        for (const PlacedUnitRecord& r : m.placedUnits) s->CreateUnit(r);
    if (MapNotePanel* p = mapNotePanel.get())
        for (const MapNoteRecord& r : m.mapNotes) p->CreateNote(r);
    if (EventPanel* p = eventPanel.get())
        for (const EventRecord& r : m.events) p->CreateEvent(r);
    if (SpawnGroupPanel* p = spawnGroupPanel.get()) {
        // Groups are created before their points, here and for the point groups below, so the
        // groups already exist when CreatePoint runs.
        for (const SpawnGroupRecord& r : m.spawnGroups) p->CreateGroup(r);
        for (const SpawnPointRecord& r : m.spawnPoints) p->CreatePoint(r);
    }
    if (PointGroupPanel* p = pointGroupPanel.get()) {
        for (const PointGroupRecord& r : m.pointGroups) p->CreateGroup(r);
        for (const GroupedPointRecord& r : m.groupedPoints) p->CreatePoint(r);
    }
    if (MapPointSpawner* s = mapPointSpawner.get())
        for (const MapPointRecord& r : m.mapPoints) s->CreatePoint(r.pointType, r.position);
}

void MissionEditorManager::Register(EditorObject& object) {
    // The object joins the list before the id check, so one whose id is taken is still saved and
    // cleared; it just cannot be found by id.
    registry->emplace_back(&object);
    const int id = object.GetId();
    auto& byId = *registryById;
    const auto it = byId.find(id);
    // A mapping whose object is gone, or that already points to this object, is no conflict and is
    // overwritten below.
    if (it != byId.end() && it->second && it->second.get() != &object) {
        Debug::LogError(fmt::format("MissionEditorManager: id {} of '{}' is already taken by '{}'", id,
                                    object.gameObject().name(), it->second->gameObject().name()));
        return;
    }
    byId[id] = &object;
}

void MissionEditorManager::Unregister(EditorObject& object) {
    auto& byId = *registryById;
    const auto it = byId.find(object.GetId());
    if (it == byId.end()) return;
    auto& list = *registry;
    // Matches by address and not by id, because two listed objects can share an id.
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &object; });
    if (at != list.end()) list.erase(at);
    byId.erase(it);
}

void MissionEditorManager::ClearAll() {
    auto& list = *registry;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // Destroying one object can take others beneath it along.
        if (i >= static_cast<int>(list.size())) {
            // The loop's own decrement then lands on the last remaining entry. With five objects,
            // if destroying index 4 leaves two, i becomes 3, is reset to 2 here and continues at
            // 1.
            i = static_cast<int>(list.size());
            continue;
        }
        EditorObject* object = list[static_cast<std::size_t>(i)].get();
        if (!object) continue;
        engine::GameObject& go = object->gameObject();
        // A marker's token is removed while its object still exists; the object is destroyed
        // afterwards.
        if (MapToken* token = go.GetComponent<MapToken>()) {
            token->Remove();
            engine::DestroyImmediate(go);
        } else {
            engine::DestroyImmediate(go);
        }
    }
    // Drops what the loop passed over, such as references to dead objects and ids still mapped.
    registry->clear();
    registryById->clear();
}

std::string MissionEditorManager::GetMissionsFolder() {
    // Lets callers get the folder before a manager's Awake has set it; a value already present is
    // kept.
    if (missionsRoot->empty())
        missionsRoot = engine::FileSystem::Combine(engine::Application::persistentDataPath(), kMissionsFolderName);
    return missionsRoot;
}

void MissionEditorManager::Save() {
    const std::shared_ptr<EditorMissionData> mission = currentMission;
    if (!mission) return;
    EditorMissionData& m = *mission;
    // The lists are rebuilt from nothing, so deleted objects drop out and a second save does not
    // double the records. Fields not cleared here, such as mapIndex, keep their values.
    m.linkableIds.clear();
    m.mapMarkers.clear();
    m.mapPoints.clear();
    m.dialogues.clear();
    m.dialogueGroups.clear();
    m.dialogueOptions.clear();
    m.events.clear();
    m.spawnPoints.clear();
    m.spawnGroups.clear();
    m.groupedPoints.clear();
    m.pointGroups.clear();
    m.mapNotes.clear();
    m.placedObjects.clear();
    m.layeredObjects.clear();
    m.placedUnits.clear();
    // A copy: a record source may not change the registry, but the walk must not depend on it.
    const std::vector<engine::Ref<EditorObject>> objects = *registry;
    std::vector<std::pair<int, int>> linkable;  // (place of the kind's list in the file, id)
    for (const auto& ref : objects) {
        EditorObject* object = ref.get();
        if (!object) continue;
        // Map markers, placed units, props and map points get no placeholder when the mission
        // is built.
        if (!KeepsNoPlaceholder(object->kind)) linkable.emplace_back(ListPlace(object->kind), object->GetId());
        AppendRecord(m, *object);
    }
    // Kind by kind in the file's list order, each kind in registry order: the order a load
    // recreates them in, so a mission saved again after a load is the same file.
    std::stable_sort(linkable.begin(), linkable.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // For example, event 7, dialogue 4 and event 3 in registry order have places 5, 2 and 5, and
    // are written as 4, 7, 3.
    for (const auto& [place, id] : linkable) m.linkableIds.push_back(id);
    const std::string folder = missionFolder;
    // Without a folder the record in memory is still rebuilt, but no file is written and no notice
    // appears.
    if (folder.empty()) return;
    // The two strings are joined as they are, so the folder must end in a separator: "/river/"
    // gives "/river/mission.json".
    const engine::Status written = EditorMissionFile::Write(folder + missionFileName, m);
    if (!written) {
        Debug::LogError("MissionEditorManager: the mission could not be saved: " + written.error());
        EditorNotice::Warn(kSaveFailedNotice);
        return;
    }
    EditorNotice::Confirm(kSavedNotice);
}

}  // namespace game
