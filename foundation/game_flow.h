// GameFlow carries the player from the menus into a mission and back. It keeps the current
// profile, the current mission and the saved record of a game being continued; it starts a
// mission fresh, from a saved game or as a replay viewing, restarts and leaves missions, records
// a mission's result in the profile's progress list with a save slot and a picture, answers the
// menus' questions about progress, and switches and creates profiles.
//
// It is a component of the boot scene that lives for the whole run (its object is kept across
// scene loads, since the scene loads run as coroutines on it), with a static interface. Scene
// changes are asynchronous loads behind the loading screen: state flag 9 is on while one runs,
// and onSceneLoaded is raised when the last scene is in. A scene that cannot be loaded is an
// error naming it: flag 9 goes off, onSceneLoaded is not raised, and a mission that cannot be
// loaded returns to the menu.
//
//     GameFlow::StartMission(mission, std::nullopt);        // a mission button
//     if (GameFlow::ConsumePendingAction()) return;         // the mission's begin: a replay
//     const bool continued = GameFlow::ContinueMission();   // else a saved game or a fresh start
//     GameFlow::LeaveMission();                             // after the result
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/mission_descriptor.h"
#include "foundation/mission_save_record.h"
#include "foundation/profile_data.h"
#include "foundation/scene_load_entry.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/engine.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class GameFlow : public engine::Behaviour {
public:
    // The argument of onSaved.
    static constexpr const char* kSavedText = "Game saved";

    static inline engine::EngineStatic<engine::Ref<GameFlow>> instance;
    // The loaded profile; none until one is loaded.
    static inline engine::EngineStatic<std::optional<ProfileData>> currentProfile;
    // The record to continue, set when a mission is started from a saved game.
    static inline engine::EngineStatic<MissionSaveRecord> savedRecord;
    // The mission being played or about to be loaded; none when a scene was opened directly.
    static inline engine::EngineStatic<std::shared_ptr<MissionDescriptor>> currentMission;
    // Whether the game shows its videos: the loading scene with its clips on the way into a
    // mission, and the missions' opening and closing videos. The game turns it on when a player
    // plays it in a window; headless runs and scenes loaded on their own leave it off, so that no
    // result and no timing of a run waits on a video that nobody watches.
    static inline engine::EngineStatic<bool> videosShown = false;

    // The scene loaded when a mission is left.
    std::string menuSceneName = "menu";
    // The loading scene that a mission's first scene loads behind while videos are shown: its
    // loader plays clips while that scene loads and lets it in after the last
    // (TakeSceneBehindLoading). Empty, or without videos: the mission's scenes load straight away.
    std::string loadingSceneName;
    engine::Event<> onSceneLoaded;
    engine::Event<> onSceneChangeStarting;
    engine::Event<> onSceneChangeToMission;
    engine::Event<> onSceneChangeToMenu;
    engine::Event<std::string> onSaved;
    engine::Event<> onProfileSwitched;
    engine::Event<> onProfileLoaded;

    template <class V>
    void Fields(V& v) {
        v("menuSceneName", menuSceneName);
        v("loadingSceneName", loadingSceneName);
        v("onSceneLoaded", onSceneLoaded);
        v("onSceneChangeStarting", onSceneChangeStarting);
        v("onSceneChangeToMission", onSceneChangeToMission);
        v("onSceneChangeToMenu", onSceneChangeToMenu);
        v("onSaved", onSaved);
        v("onProfileSwitched", onProfileSwitched);
        v("onProfileLoaded", onProfileLoaded);
    }

    // What ContinueLatest would start: a saved game in progress (record), or else the next
    // mission after the won ones (mission); neither when there is nothing to continue.
    struct ContinueTarget {
        std::shared_ptr<MissionDescriptor> mission;
        std::optional<MissionSaveRecord> record;
    };

    // --- Profiles ---
    // The current profile, or null when none is loaded.
    static const ProfileData* GetProfileData();
    // The name of every readable profile, in the profiles folder's order.
    static std::vector<std::string> GetProfileNames();
    // The profile at the configuration's profile path (or a new default one) becomes the current
    // profile; onProfileLoaded.
    static void ReloadProfile();
    // Makes the existing profile of that name current (reloaded; onProfileSwitched). False with
    // a warning, nothing changed, when it has no file.
    static bool SwitchProfile(const std::string& name);
    // A new profile of the sanitised name (suffixed while taken), written with notification,
    // becomes the current profile.
    static ProfileData CreateProfile(const std::string& name);

    // --- Missions ---
    static std::shared_ptr<MissionDescriptor> GetMissionStats() { return currentMission; }
    static void SetMissionStats(std::shared_ptr<MissionDescriptor> mission) { currentMission = std::move(mission); }
    // Starts the mission: from the record when it is a saved game in progress (flag 3 on, the
    // record kept to continue, the campaign's resume slot), else fresh (flag 3 off); then its
    // scenes load. No mission: an error, nothing starts.
    static void StartMission(std::shared_ptr<MissionDescriptor> mission, const std::optional<MissionSaveRecord>& record);
    // Starts the mission as the replay of its save slot (flags 10 and 11 on); no campaign call.
    static void StartReplayViewing(std::shared_ptr<MissionDescriptor> mission);
    // Called first when play of a mission begins. Without a pending replay (flag 10) false.
    // Otherwise loads the current mission's save slot with its record applied for a replay,
    // starts the replay, clears flag 10 and returns true: the mission manager then skips its own
    // start.
    static bool ConsumePendingAction();
    // Called when play begins, after the pending action; returns whether a saved game is being
    // continued (flag 3 on entry). Continuing: the slot's replay frames, the saved record restored
    // into the running mission and the slot picture as the map. A fresh start: the mission runs
    // (flag 0 on, flag 1 off, not paused). Either way the map's hover state is cleared.
    static bool ContinueMission();
    // Starts the current mission again from its beginning.
    static void RestartMission();
    // Resets the mission flags, forgets the mission and the campaign state and loads the menu.
    static void EndMissionAndReturn();
    // The player leaves after the result: a won mission is recorded (CompleteAndSave); then
    // always EndMissionAndReturn, so a failed write never keeps the player in the mission.
    static void LeaveMission();
    // UpdateProgressForMission, then the profile saved with notification.
    static void CompleteAndSave();
    // The running mission's record (with the world) replaces every progress entry of the current
    // mission, keeping the better result (won stays won, the highest score), or is appended; then
    // the save slot and the slot picture are written. A slot or picture that cannot be written
    // is logged and the update goes on; the profile itself is written by the caller.
    static void UpdateProgressForMission();
    // onSaved with kSavedText, when the instance is live.
    static void NotifySaved();
    // Starts what GetContinueTarget gives (the campaign on exactly when a campaign save exists).
    // Offered only while HasLatestResult; otherwise an error and nothing starts.
    static void ContinueLatest();

    // --- Progress queries ---
    // Without a profile neither. The in-progress entry with the latest savedAt (the first of
    // equal times) as the record; else, over the won entries, the next mission with the highest
    // id above 0.
    static ContinueTarget GetContinueTarget();
    // GetContinueTarget gives a mission, or a record whose mission can be found.
    static bool HasLatestResult();
    // The mission of that id: the campaign list's, else the mission selection's, else the quick
    // battle's; none when none has it.
    static std::shared_ptr<MissionDescriptor> FindMission(int id);
    // The first progress entry of the mission (a copy); none also without a profile.
    static std::optional<MissionSaveRecord> GetProgressEntry(const MissionDescriptor& mission);
    // An entry of the mission's id has won set; without a profile an error and false.
    static bool IsMissionCompleted(const MissionDescriptor& mission);
    // The current profile has a save slot of that number.
    static bool HasSaveSlot(int slot);
    // Removes an entry equal to the record and saves the profile; nothing when there is none.
    static void RemoveProgressEntry(const MissionSaveRecord& record);

    // --- Scene changes (each needs the instance: without it the missing-instance error and no
    //     change) ---
    // onSceneChangeStarting, flag 9 on, the audio back to its normal mix, then
    // onSceneChangeToMenu or onSceneChangeToMission.
    static void BeginSceneChange(bool toMenu);
    // With beginChange the scene change starts first; then the scene loads (Single replaces the
    // open scenes, Additive adds it). Flag 9 is cleared when it is in.
    static void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode, bool beginChange, bool toMenu);
    // The scene change into a mission, then its scenes in order: the first replaces the open
    // scenes, the others are added, each filling its progressShare of the bar. With a loading
    // scene the first comes in through it: the loading scene replaces the open scenes, its loader
    // takes the first scene's name and lets that scene in after its clips, then the others are
    // added. A loading scene that cannot be loaded, or one whose loader did not take the name,
    // leaves the mission's scenes to load as they would without it.
    static void LoadMissionScenes(const std::vector<SceneLoadEntry>& entries);
    // The scene the loading scene's loader is to load in place of its own: given once, then none.
    static std::optional<std::string> TakeSceneBehindLoading();

    // Designer hooks.
    void ContinueLatestHook() { ContinueLatest(); }
    void RestartMissionHook() { RestartMission(); }
    void EndMissionAndReturnHook() { EndMissionAndReturn(); }
    // The in-mission save: CompleteAndSave while a mission runs; a warning otherwise.
    void SaveGameHook();
    // menuSceneName is a name of the scenes folder (engine::RequireSceneName).
    void CheckLoaded();

protected:
    // Stores the instance, clears every state flag, and keeps its object for the whole run.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine LoadOne(std::string sceneName, engine::LoadSceneMode mode);
    // Loads the entries; behindLoadingScene: the first comes in through the loading scene.
    engine::Coroutine LoadList(std::vector<SceneLoadEntry> entries, bool behindLoadingScene);

    static inline engine::EngineStatic<std::optional<std::string>> sceneBehindLoading;
};

}  // namespace game
