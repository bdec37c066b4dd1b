/*
 * Fills the type registry with the editor's classes under string names, and points the menu's
 * hooks at the editor's own mission folder, file naming and reader. The two functions are
 * independent in code: the first only adds to the registry, the second only replaces hooks and
 * turns to UseEditorSpawning.
 */
#include "editor/register_types.h"

#include "editor/custom_mission_builder.h"
#include "editor/custom_mission_context.h"
#include "editor/editor_mission_file.h"
#include "editor/editor_object.h"
#include "editor/editor_spawning.h"
#include "editor/mission_editor_manager.h"
#include "editor/mission_loader_prefabs.h"
#include "editor/objective_entry.h"
#include "editor/register_types_groups.h"
#include "frontend/menus/menu_services.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterEditorTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<EditorObject>("EditorObject");
    // The string is what callers must use; here it differs from the method's name, ClearAllHook.
    r.RegisterComponent<MissionEditorManager>("MissionEditorManager").Hook("ClearAll", &MissionEditorManager::ClearAllHook);
    r.RegisterComponent<MapsContainer>("MapsContainer");
    r.RegisterComponent<CustomMissionContext>("CustomMissionContext");
    r.RegisterComponent<ObjectiveEntry>("ObjectiveEntry");
    // Hook is called on the result of RegisterComponent, so these names belong to this component
    // alone.
    r.RegisterComponent<CustomMissionBuilder>("CustomMissionBuilder")
        .Hook("RaiseEndChannelA", &CustomMissionBuilder::RaiseEndChannelA)
        .Hook("RaiseEndChannelB", &CustomMissionBuilder::RaiseEndChannelB)
        .Hook("RaiseEndChannelC", &CustomMissionBuilder::RaiseEndChannelC)
        .Hook("RaiseZoneText", &CustomMissionBuilder::RaiseZoneText);
    r.RegisterAsset<MissionLoaderPrefabs>("MissionLoaderPrefabs");
    RegisterEditorTypes1();
    RegisterEditorTypes2();
    RegisterEditorTypes3();
}

void UseEditorMissionFiles() {
    // The folder is asked for on each call, not fixed when the hook is installed.
    MenuServices::hooks->missionsFolder = [] { return MissionEditorManager::GetMissionsFolder(); };
    MenuServices::hooks->missionFileName = MissionEditorManager::missionFileName;
    MenuServices::hooks->readUserMission = [](const std::string& path) { return EditorMissionFile::Read(path); };
    UseEditorSpawning();
}

}  // namespace game
