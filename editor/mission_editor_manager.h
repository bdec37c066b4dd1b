// MissionEditorManager: the mission editor's shared state -- the mission being edited and its
// folder, the missions root, and the registry of every live editor object (in the order of their
// last registration, and by id). Saving walks the registry into the mission record and writes the
// mission file; clearing removes every placed object. The editor scene's instance (Awake) is the
// manager the editor's panels reach; the state itself is static, so it outlives scene loads.
//
//     MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
//     MissionEditorManager::missionFolder = MissionEditorManager::GetMissionsFolder() + "/river/";
//     MissionEditorManager::Save();
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_object.h"
#include "mission/editor_mission_data.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

// The component of an editor object kind that keeps its own record (events, dialogues, groups,
// notes ...): Save asks it for its record with the object's id and world position filled in.
class EditorRecordSource {
public:
    virtual ~EditorRecordSource() = default;
    virtual void AppendRecord(EditorMissionData& mission, int id) = 0;
};

class MissionEditorManager : public engine::Behaviour {
public:
    // The missions folder's name under the persistent data folder, and the two files of a
    // mission's folder.
    static constexpr const char* kMissionsFolderName = "missions";
    static constexpr const char* missionFileName = "mission.json";
    static constexpr const char* previewFileName = "preview.png";

    static inline engine::EngineStatic<engine::Ref<MissionEditorManager>> instance;
    static inline engine::EngineStatic<std::shared_ptr<EditorMissionData>> currentMission;
    static inline engine::EngineStatic<std::string> missionsRoot;
    // The folder of the mission being edited, with its trailing separator; empty: none chosen.
    static inline engine::EngineStatic<std::string> missionFolder;
    static inline engine::EngineStatic<std::vector<engine::Ref<EditorObject>>> registry;
    static inline engine::EngineStatic<std::map<int, engine::Ref<EditorObject>>> registryById;

    template <class V>
    void Fields(V&) {}

    // Appends the object and maps its id (GetId: one is handed out when it has none) to it; an
    // id already mapped to another live object keeps its mapping and is logged as an error.
    static void Register(EditorObject& object);
    // When the object's id is mapped, drops the object's first entry from the list and the id's
    // mapping (even when the id was mapped to another object sharing it).
    static void Unregister(EditorObject& object);
    static const std::vector<engine::Ref<EditorObject>>& GetRegistry() { return *registry; }
    static const std::map<int, engine::Ref<EditorObject>>& GetRegistryById() { return *registryById; }

    // Destroys every registered object from the last to the first (map markers through their
    // token's removal, the others at once), then empties both collections. lastId stays.
    static void ClearAll();

    // missionsRoot, set to "<persistent data>/missions" when empty.
    static std::string GetMissionsFolder();
    static void SetMissionsFolder(const std::string& folder) { missionsRoot = folder; }

    // Rebuilds currentMission's linkable ids and record lists from the registry, in registry
    // order; then, when a mission folder is chosen, writes the mission file (an error line when
    // it cannot). Nothing without a current mission.
    static void Save();

    // The designer hook form of ClearAll.
    void ClearAllHook() { ClearAll(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
