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

#include "editor/context_popup.h"
#include "editor/editor_object.h"
#include "foundation/config_entity.h"
#include "foundation/vellrh_event.h"
#include "mission/editor_mission_data.h"
#include "mission/map_camera_controller.h"
#include "mission/map_grid.h"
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

class DialoguePanel;
class EventPanel;
class LayeredObjectSpawner;
class MapNotePanel;
class MapPointSpawner;
class PlacedObjectSpawner;
class PlacedUnitSpawner;
class PointGroupPanel;
class SpawnGroupPanel;

// Marks the object beneath a map under which the editor's placed content lies; the content moves
// to the next map's holder when the player chooses another map.
class MapContentHolder : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}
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

    // The name of the standalone copy, and of the content moved between maps.
    static constexpr const char* kStandaloneName = "Editor services";
    static constexpr const char* kContentName = "EditorContent";
    // The save notice and the notice of a save that failed.
    static constexpr const char* kSavedNotice = "Mission saved";
    static constexpr const char* kSaveFailedNotice = "The mission could not be saved";

    std::shared_ptr<VellrhEvent> mapShownChannelA;
    std::shared_ptr<VellrhEvent> mapShownChannelB;
    engine::Ref<MapCameraController> mapCamera;
    engine::Ref<engine::GameObject> hideOnMapChoiceA;
    std::vector<engine::Ref<MapGrid>> maps;
    engine::Ref<engine::GameObject> hideOnMapChoiceB;
    std::string standalonePrefab;
    std::shared_ptr<ConfigEntity> editorOpenEntry;
    std::shared_ptr<VellrhEvent> openedChannelA;
    std::shared_ptr<VellrhEvent> openedChannelB;
    engine::Ref<ContextPopup> toolPanel;
    int currentMapIndex = -1;
    engine::Ref<DialoguePanel> dialoguePanel;
    engine::Ref<PlacedObjectSpawner> placedObjectSpawner;
    engine::Ref<PlacedUnitSpawner> unitSpawner;
    engine::Ref<LayeredObjectSpawner> layeredObjectSpawner;
    engine::Ref<MapNotePanel> mapNotePanel;
    engine::Ref<EventPanel> eventPanel;
    engine::Ref<SpawnGroupPanel> spawnGroupPanel;
    engine::Ref<PointGroupPanel> pointGroupPanel;
    engine::Ref<MapPointSpawner> mapPointSpawner;

    template <class V>
    void Fields(V& v) {
        v("mapShownChannelA", mapShownChannelA);
        v("mapShownChannelB", mapShownChannelB);
        v("mapCamera", mapCamera);
        v("hideOnMapChoiceA", hideOnMapChoiceA);
        v("maps", maps);
        v("hideOnMapChoiceB", hideOnMapChoiceB);
        v("standalonePrefab", standalonePrefab);
        v("editorOpenEntry", editorOpenEntry);
        v("openedChannelA", openedChannelA);
        v("openedChannelB", openedChannelB);
        v("toolPanel", toolPanel);
    }

    // Hides the first group and every map, shows the map of that index, and stores the index
    // as currentMission's mapIndex (when there is a current mission).
    static void SelectMap(int index);
    void HideFirstGroup();
    void HideAllMaps();
    // Nothing for an index outside maps. The first time the tool panel's pages show; later the
    // content moves from the old map's holder to the new one's. The map activates, its grid set
    // up again, the map-shown channels raised (B, then A) and the map camera initialised.
    void ShowMap(int index);
    // Recreates the placed objects of currentMission with the cached panels and spawners, kind
    // by kind; what is in the scene stays. Nothing without a current mission.
    void LoadScene();
    // The panels and spawners beneath the tool panel (inactive ones too).
    void CachePanels();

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

    // Rebuilds currentMission's linkable ids (every object but map markers, units, props and
    // map points, which get no placeholder when the mission is built) and record lists from the
    // registry, in registry order; then, when a mission folder is chosen, writes the mission file and shows the save
    // notice (when it cannot: an error line and a warning notice, and the file on disk stays as
    // it was, since the file is written atomically). Nothing without a current mission.
    static void Save();

    // The designer hook form of ClearAll.
    void ClearAllHook() { ClearAll(); }

protected:
    // Instance, missions root, the standalone copy (unless the front end runs: flag 4), the
    // open entry on, the opened channels (A, then B).
    void Awake() override;
    // The editor flag (7), the map-shown channels (B, then A), the map camera, the cache.
    void Start() override;
    // Ctrl+S (either Control key held, S pressed this frame) saves.
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
