// GameFlow carries the player from the menus into a mission and back and keeps the current
// profile, the current mission and the saved record of a game being continued. It is a component
// that lives for the whole run, with a static interface.
//
// So far it offers what the mission scene calls when play begins (the pending replay, the start
// or continuation of play, the current mission and profile), the profile reload that the
// configuration manager calls at start-up and the entries of the scene loads and of leaving a
// mission; the profile files, the menus and the scene loading come with their own work, and
// until then the calls that need them log what is missing.
//
//     if (GameFlow::ConsumePendingAction()) return;      // a replay viewing took over
//     const bool continued = GameFlow::ContinueMission(); // else a fresh start
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/mission_save_record.h"
#include "foundation/profile_data.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MissionStats;

class GameFlow : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<GameFlow>> instance;
    // The loaded profile; none until the profile files load one.
    static inline engine::EngineStatic<std::optional<ProfileData>> currentProfile;
    // The record to continue, set when a mission is started from a saved game.
    static inline engine::EngineStatic<MissionSaveRecord> savedRecord;
    // The mission being played or about to be loaded; none when a scene was opened directly.
    static inline engine::EngineStatic<std::shared_ptr<MissionStats>> currentMission;

    // The current profile, or null when none is loaded.
    static const ProfileData* GetProfileData();
    // The current mission (none when a mission scene was opened directly) and its setter.
    static std::shared_ptr<MissionStats> GetMissionStats() { return currentMission; }
    static void SetMissionStats(std::shared_ptr<MissionStats> mission) { currentMission = std::move(mission); }

    // Loads the profile at the configuration manager's profile path (or a new default profile)
    // and makes it the current profile.
    static void ReloadProfile();
    // Called first when play of a mission begins. Without a pending replay (state flag 10) false.
    // Otherwise loads the current mission's save slot with its record applied for a replay,
    // starts the replay, clears flag 10 and returns true: the mission manager then skips its own
    // start.
    static bool ConsumePendingAction();
    // Called when play begins, after the pending action; returns whether a saved game is being
    // continued (state flag 3 on entry). Continuing: loads the slot's replay frames, restores the
    // saved record into the running mission and loads the slot picture. A fresh start: the
    // mission runs (flag 0 on, flag 1 off, not paused). Either way the map's hover state is
    // cleared.
    static bool ContinueMission();
    // The player leaves a mission after its result: a won mission is recorded in the profile and
    // saved, then the menu scene is loaded. Needs the instance; without it logs the missing
    // instance.
    static void LeaveMission();
    // Loads a scene behind the loading screen. With beginChange the scene change starts first
    // (toMenu chooses its variant); then the game flow instance's load coroutine loads sceneName
    // with mode (Single replaces the open scenes, Additive adds the scene). The instance and its
    // coroutine come with the scene loading; until then every call logs the missing instance.
    static void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode, bool beginChange,
                          bool toMenu);
};

}  // namespace game
