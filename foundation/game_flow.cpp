#include "foundation/game_flow.h"

#include "foundation/game_state_flags.h"
#include "foundation/missing_instance.h"
#include "foundation/save_files.h"
#include "mission/mission_stats.h"
#include "mission/pointer_manager.h"
#include "mission/replay_controller.h"
#include "platform/core/debug.h"

namespace game {
namespace {

// The save slot of a mission is numbered by its id; a scene opened without a current mission
// has slot 0.
int CurrentMissionId() { return GameFlow::currentMission ? GameFlow::currentMission->missionId : 0; }

}  // namespace

const ProfileData* GameFlow::GetProfileData() { return currentProfile ? &*currentProfile : nullptr; }

void GameFlow::ReloadProfile() {
    engine::Debug::LogWarning("GameFlow.ReloadProfile: no profile store yet; the settings keep their asset values");
}

bool GameFlow::ConsumePendingAction() {
    engine::Debug::Log("GameFlow: checking for a pending replay");
    if (!GameStateFlags::GetFlag10()) return false;
    SaveFiles::LoadSlot(CurrentMissionId(), true);
    ReplayController::StartReplay();
    GameStateFlags::SetFlag10(false);
    return true;
}

bool GameFlow::ContinueMission() {
    const bool continuing = GameStateFlags::GetFlag3();
    if (continuing) {
        engine::Debug::Log("GameFlow: continuing the saved game");
        SaveFiles::LoadSlot(CurrentMissionId(), false);
        SaveFiles::RestoreSlotState(savedRecord);
        SaveFiles::LoadSlotImage(CurrentMissionId());
    } else {
        GameStateFlags::SetFlag0(true);
        GameStateFlags::SetFlag1(false);
        GameStateFlags::SetPaused(false);
    }
    PointerManager::ClearHover();
    return continuing;
}

void GameFlow::LeaveMission() {
    // Recording the result and loading the menu scene need the instance, which comes with the
    // profile files and the scene loading.
    LogMissingInstance("GameFlow", "LeaveMission");
}

void GameFlow::LoadScene(const std::string&, engine::LoadSceneMode, bool, bool) {
    LogMissingInstance("GameFlow", "LoadScene");
}

}  // namespace game
