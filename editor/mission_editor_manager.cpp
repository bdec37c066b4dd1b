#include "editor/mission_editor_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "editor/editor_mission_file.h"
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

bool KeepsNoPlaceholder(int kind) {
    return kind == static_cast<int>(EditorObjectKind::MapMarker) || kind == static_cast<int>(EditorObjectKind::PlacedUnit) ||
           kind == static_cast<int>(EditorObjectKind::PlacedObject) ||
           kind == static_cast<int>(EditorObjectKind::LayeredObject);
}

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
    engine::GameObject& go = object.gameObject();
    const int id = object.GetId();
    switch (static_cast<EditorObjectKind>(object.kind)) {
        case EditorObjectKind::MapMarker: {
            const MapToken* token = go.GetComponent<MapToken>();
            if (!token) return false;
            const MapTokenRecord state = token->CaptureState();
            mission.mapMarkers.push_back({state.id, state.text, state.active, state.position, state.tagA, state.tagB});
            return true;
        }
        case EditorObjectKind::PlacedUnit:
            mission.placedUnits.push_back(UnitRecord(object));
            return true;
        case EditorObjectKind::MapPoint: {
            const MapPoint* point = go.GetComponent<MapPoint>();
            if (!point) return false;
            mission.mapPoints.push_back({static_cast<int>(point->type), SerializableVector3(go.transform().position())});
            return true;
        }
        default:
            if (object.kind < 1 || object.kind > 14) return false;
            if (EditorRecordSource* source = go.GetComponent<EditorRecordSource>()) {
                source->AppendRecord(mission, id);
                return true;
            }
            return false;
    }
}

}  // namespace

void MissionEditorManager::Awake() {
    instance = this;
    GetMissionsFolder();
}

void MissionEditorManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MissionEditorManager::Register(EditorObject& object) {
    registry->emplace_back(&object);
    const int id = object.GetId();
    auto& byId = *registryById;
    const auto it = byId.find(id);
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
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &object; });
    if (at != list.end()) list.erase(at);
    byId.erase(it);
}

void MissionEditorManager::ClearAll() {
    auto& list = *registry;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // Destroying one object can take others beneath it along.
        if (i >= static_cast<int>(list.size())) {
            i = static_cast<int>(list.size());
            continue;
        }
        EditorObject* object = list[static_cast<std::size_t>(i)].get();
        if (!object) continue;
        engine::GameObject& go = object->gameObject();
        if (MapToken* token = go.GetComponent<MapToken>()) {
            token->Remove();
            engine::DestroyImmediate(go);
        } else {
            engine::DestroyImmediate(go);
        }
    }
    registry->clear();
    registryById->clear();
}

std::string MissionEditorManager::GetMissionsFolder() {
    if (missionsRoot->empty())
        missionsRoot = engine::FileSystem::Combine(engine::Application::persistentDataPath(), kMissionsFolderName);
    return missionsRoot;
}

void MissionEditorManager::Save() {
    const std::shared_ptr<EditorMissionData> mission = currentMission;
    if (!mission) return;
    EditorMissionData& m = *mission;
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
    for (const auto& ref : objects) {
        EditorObject* object = ref.get();
        if (!object) continue;
        m.linkableIds.push_back(object->GetId());
        // Map markers, placed units and props get no placeholder when the mission is built.
        if (KeepsNoPlaceholder(object->kind)) m.linkableIds.pop_back();
        AppendRecord(m, *object);
    }
    const std::string folder = missionFolder;
    if (folder.empty()) return;
    const engine::Status written = EditorMissionFile::Write(folder + missionFileName, m);
    if (!written) Debug::LogError("MissionEditorManager: the mission could not be saved: " + written.error());
}

}  // namespace game
