/*
 * Fills the foundation's two global hook tables with the mission's functions, so that code there
 * can save, load, replay and query the map without including mission headers. The two slot-file
 * hooks mirror each other: one bundles the replay controller's frames with a freshly captured save
 * record, the other puts both back.
 */
#include "mission/foundation_services.h"

#include <fmt/format.h>

#include "foundation/map_input_hooks.h"
#include "foundation/mission_save_hooks.h"
#include "foundation/saved_world_of.h"
#include "mission/world_snapshot.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/mission_manager.h"
#include "mission/pointer_manager.h"
#include "mission/replay_bundle.h"
#include "mission/replay_controller.h"
#include "platform/io/object_serializer.h"
#include "platform/io/sprite.h"

namespace game {

void FillFoundationServicesOfMission() {
    // Saves read their world back as the mission's snapshot.
    SavedWorld::RegisterType<WorldSnapshot>();
    MissionSaveHooks& save = missionSaveHooks;
    // Tests the instance at each call, so the answer follows the mission as it comes and goes.
    save.hasMission = [] { return static_cast<bool>(MissionManager::instance); };
    save.isMissionWon = &MissionManager::IsMissionWon;
    save.captureSaveRecord = &MissionManager::CaptureSaveRecord;
    save.restoreSavedGame = [](const MissionSaveRecord& record) {
        // The record goes in before the loaded event, so that listeners see the restored state.
        MissionManager::ApplySaveRecord(record, RestoreMode::Full);
        MissionManager::RaiseLoadedEvent();
    };
    save.writeSlotFile = [](const std::string& path, int slot) {
        // Without recorded frames the bundle gets an empty list, so the save still goes ahead.
        const ReplayBundle bundle(slot, ReplayController::GetFrames().value_or(ReplayFrameList{}),
                                  MissionManager::CaptureSaveRecord(true));
        return engine::ObjectSerializer::Write(path, bundle);
    };
    save.loadSlotFile = [](const std::string& path, int slot, bool applyRecord) -> engine::Status {
        engine::Result<ReplayBundle> bundle = ReadSlotFile(path, slot);
        // Returns before anything is replaced: a failed read leaves the current frames and mission
        // as they were.
        if (!bundle) return engine::Error{bundle.error()};
        ReplayController::SetFrames(*bundle->frames);
        if (applyRecord) MissionManager::ApplySaveRecord(bundle->record, RestoreMode::LayoutOnly);
        return engine::Status::Ok();
    };
    save.startReplay = &ReplayController::StartReplay;
    save.mapPicture = &MapGrid::GetMapSprite;
    save.setMapPicture = &MapGrid::SetMapSprite;

    MapInputHooks& map = mapInputHooks;
    map.pointerOverUi = &PointerManager::IsPointerOverUi;
    map.hasHover = &PointerManager::HasHover;
    map.clearHover = &PointerManager::ClearHover;
    map.tokenInteractionBlocked = &MapToken::IsInteractionBlocked;
}

}  // namespace game
