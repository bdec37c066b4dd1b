// A fresh engine with the mission's static state reset, shared by the mission-runtime tests.
#pragma once

#include <memory>
#include <string>

#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/text_object.h"
#include "mission/map_token_spawner.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "platform/core/engine.h"

namespace game::testing_rig {

inline void ResetMissionStatics() {
    GameStateFlags::ResetAll();
    MissionClock::ResetStatics();
    MissionManager::ResetStatics();
    GameFlow::ResetStatics();
    ObjectiveTracker::instance = nullptr;
    MapTokenSpawner::instance = nullptr;
}

inline std::shared_ptr<TextObject> Text(const std::string& first) {
    auto t = std::make_shared<TextObject>();
    t->AddText(first);
    return t;
}

// Resets the statics before and after each test.
struct MissionStaticsGuard {
    MissionStaticsGuard() { ResetMissionStatics(); }
    ~MissionStaticsGuard() { ResetMissionStatics(); }
};

}  // namespace game::testing_rig
