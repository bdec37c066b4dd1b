/*
 * Holds the current profile and mission and moves the player between the menu, missions and
 * replays. Starting a mission or replay stores the mission and sets state flags before its scenes
 * load; ConsumePendingAction and ContinueMission read those flags afterwards to start the replay
 * or restore the saved slot. A won mission is merged into the profile and saved before the return
 * to the menu clears the current mission. Scene loads run as coroutines on the instance, so
 * without one they log the missing-instance error and load nothing.
 */
#include "foundation/game_flow.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/audio_manager.h"
#include "foundation/campaign_hooks.h"
#include "foundation/game_state_flags.h"
#include "foundation/loading_screen.h"
#include "foundation/map_input_hooks.h"
#include "foundation/missing_instance.h"
#include "foundation/mission_lists.h"
#include "foundation/mission_save_hooks.h"
#include "foundation/save_files.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace game {

void GameFlow::CheckLoaded() {
    engine::RequireSceneName("menuSceneName", menuSceneName);
    // An empty name is allowed: LoadMissionScenes then loads the mission without a loading scene.
    if (!loadingSceneName.empty()) engine::RequireSceneName("loadingSceneName", loadingSceneName);
}


using engine::Debug;

namespace {

constexpr const char* kName = "GameFlow";

// The save slot of a mission is numbered by its id; a scene opened without a current mission
// has slot 0.
int CurrentMissionId() { return GameFlow::currentMission ? GameFlow::currentMission->MissionId() : 0; }

// Returns a reference to the stored optional, so callers such as UpdateProgressForMission edit the
// profile in place; it is empty while there is no profile.
std::optional<ProfileData>& Profile() { return GameFlow::currentProfile.value(); }

}  // namespace

void GameFlow::Awake() {
    instance = this;
    GameStateFlags::ResetAll();
    // Loading a scene in Single mode would otherwise destroy this object, and with it the
    // coroutine that is driving the load.
    engine::DontDestroyOnLoad(transform().root().gameObject());
}

void GameFlow::OnDestroy() {
    // If another instance has registered itself since, it stays registered; clearing without this
    // test would drop it.
    if (instance.get() == this) instance = nullptr;
}

// ---- Profiles --------------------------------------------------------------------------------

const ProfileData* GameFlow::GetProfileData() { return Profile() ? &*Profile() : nullptr; }

std::vector<std::string> GameFlow::GetProfileNames() {
    std::vector<std::string> names;
    for (const ProfileData& p : SaveFiles::LoadAllProfiles()) names.push_back(p.name);
    return names;
}

void GameFlow::ReloadProfile() {
    currentProfile = SaveFiles::LoadProfile();
    // Raised after the new profile is stored, so receivers that ask for the profile get the new
    // one. Without an instance the profile is still replaced, silently.
    if (GameFlow* g = instance.get()) g->onProfileLoaded.Invoke();
}

bool GameFlow::SwitchProfile(const std::string& name) {
    Debug::Log("GameFlow: switching to the profile " + name);
    // Selecting comes first, so an unknown name returns before the current profile is touched or
    // an event is raised.
    if (!SaveFiles::SelectExistingProfile(name)) {
        Debug::LogWarning("GameFlow.SwitchProfile: there is no profile '" + name + "'");
        return false;
    }
    ReloadProfile();
    Debug::Log("GameFlow: profile " + name + " loaded");
    // Follows the onProfileLoaded that ReloadProfile has just raised. A missing instance is
    // logged, but the switch has happened and the result is still true.
    if (GameFlow* g = instance.get()) g->onProfileSwitched.Invoke();
    else LogMissingInstance(kName, "SwitchProfile");
    return true;
}

ProfileData GameFlow::CreateProfile(const std::string& name) {
    // The stored name is the sanitized one and may differ from the argument. The caller gets a
    // copy, so changing it does not change the current profile, and no profile event is raised
    // here.
    currentProfile = SaveFiles::NewProfile(SaveFiles::SanitizeProfileName(name), true);
    return *Profile();
}

// ---- Missions --------------------------------------------------------------------------------

void GameFlow::StartMission(std::shared_ptr<MissionDescriptor> mission, const std::optional<MissionSaveRecord>& record) {
    if (!mission) {
        Debug::LogError("GameFlow.StartMission: no mission to start");
        return;
    }
    Debug::Log(fmt::format("GameFlow: starting mission {}", mission->MissionId()));
    currentMission = mission;
    // A record that is not in progress, such as a finished mission's, counts as a fresh start.
    // Flag 3 carries this choice across the scene load to ContinueMission.
    if (record && record->inProgress) {
        Debug::Log("GameFlow: continuing a saved game");
        GameStateFlags::SetFlag3(true);
        // Kept for ContinueMission, which applies it once the scenes are there. A fresh start
        // leaves an older record in place, which does no harm because ContinueMission reads it
        // only while flag 3 is set.
        savedRecord = *record;
        campaignHooks->loadMissionSlot(mission->MissionId());
    } else {
        Debug::Log("GameFlow: starting afresh");
        GameStateFlags::SetFlag3(false);
        campaignHooks->startMission(mission->MissionId());
    }
    // Comes last, so the mission, the flags and the campaign state are set before the scene change
    // begins.
    LoadMissionScenes(mission->SceneEntries());
}

void GameFlow::StartReplayViewing(std::shared_ptr<MissionDescriptor> mission) {
    if (!mission) {
        Debug::LogError("GameFlow.StartReplayViewing: no mission to watch");
        return;
    }
    currentMission = mission;
    Debug::Log(fmt::format("GameFlow: watching the replay of mission {}", mission->MissionId()));
    // Flag 10 is a one-time request that ConsumePendingAction clears when it starts the replay;
    // flag 11 is left set there.
    GameStateFlags::SetFlag10(true);
    GameStateFlags::SetFlag11(true);
    LoadMissionScenes(mission->SceneEntries());
}

bool GameFlow::ConsumePendingAction() {
    Debug::Log("GameFlow: checking for a pending replay");
    if (!GameStateFlags::GetFlag10()) return false;
    // The mission's slot is loaded before the replay starts. When flag 10 is cleared below, a
    // second call returns false and does not start the replay again.
    SaveFiles::LoadSlot(CurrentMissionId(), true);
    missionSaveHooks->startReplay();
    GameStateFlags::SetFlag10(false);
    return true;
}

bool GameFlow::ContinueMission() {
    const bool continuing = GameStateFlags::GetFlag3();
    if (continuing) {
        Debug::Log("GameFlow: continuing the saved game");
        SaveFiles::LoadSlot(CurrentMissionId(), false);
        // Applies the record that StartMission stored, after the slot itself has been loaded.
        SaveFiles::RestoreSlotState(savedRecord);
        SaveFiles::LoadSlotImage(CurrentMissionId());
    } else {
        GameStateFlags::SetFlag0(true);
        GameStateFlags::SetFlag1(false);
        GameStateFlags::SetPaused(false);
    }
    mapInputHooks->clearHover();
    return continuing;
}

void GameFlow::RestartMission() {
    GameStateFlags::SetFlag0(false);
    GameStateFlags::SetPaused(false);
    // The flags and the campaign state are reset before the mission is checked, so without a
    // current mission just the scene load is left out.
    campaignHooks->clearState();
    campaignHooks->restartMission();
    if (!currentMission.value()) {
        Debug::LogError("GameFlow.RestartMission: no current mission to restart");
        return;
    }
    LoadMissionScenes(currentMission->SceneEntries());
}

void GameFlow::EndMissionAndReturn() {
    GameStateFlags::ResetAfterMission();
    // The mission and the campaign state are dropped before the instance is looked up, so the
    // mission ends even when there is no instance to load the menu.
    currentMission = nullptr;
    campaignHooks->clearState();
    GameFlow* g = instance.get();
    if (!g) return LogMissingInstance(kName, "EndMissionAndReturn");
    LoadScene(g->menuSceneName, engine::LoadSceneMode::Single, true, true);
}

void GameFlow::LeaveMission() {
    // Must run before EndMissionAndReturn, which clears the current mission whose id the progress
    // update uses.
    if (missionSaveHooks->isMissionWon()) CompleteAndSave();
    EndMissionAndReturn();
}

void GameFlow::CompleteAndSave() {
    // Merges the result first, so that the profile being saved already holds it.
    UpdateProgressForMission();
    (void)SaveFiles::SaveProfile(true);
}

void GameFlow::SaveGameHook() {
    if (!missionSaveHooks->hasMission()) {
        Debug::LogWarning("GameFlow: no mission is running; nothing to save");
        return;
    }
    CompleteAndSave();
}

void GameFlow::UpdateProgressForMission() {
    Debug::Log("GameFlow: recording the mission in the profile");
    std::optional<ProfileData>& profile = Profile();
    if (!profile) {
        Debug::LogError("GameFlow.UpdateProgressForMission: no current profile; nothing recorded");
        return;
    }
    const MissionSaveRecord record = missionSaveHooks->captureSaveRecord(true);
    // A mission scene opened without the game flow has no current mission: its record names it.
    const int missionId = currentMission.value() ? currentMission->MissionId() : record.missionId;
    bool matched = false;
    for (MissionSaveRecord& entry : profile->progress) {
        // The loop does not stop at the first match, so duplicate entries for one mission are all
        // updated.
        if (entry.missionId != missionId) continue;
        // The old win marks and score are read here because the assignment below overwrites the
        // whole entry.
        const bool won = entry.won;
        const bool wonAtLevelTwo = entry.wonAtLevelTwo;
        // A save made during play holds the running score, not a result: only a finished
        // mission's score is kept as the best one, so the profile shows the score the log gave.
        const std::optional<int> best = entry.inProgress ? std::nullopt : std::optional<int>(entry.score);
        entry = record;
        matched = true;
        Debug::Log(fmt::format("GameFlow: progress of mission {} replaced", missionId));
        // A win is never taken back: replaying a won mission and saving without a win leaves it
        // won, and the level-two mark follows the same rule.
        if (won) entry.won = true;
        if (wonAtLevelTwo) entry.wonAtLevelTwo = true;
        // With a finished 900 on record, a new 700 is stored as 900 and a new 1000 stays 1000.
        if (best && entry.score < *best) entry.score = *best;
    }
    if (!matched) {
        profile->progress.push_back(record);
        Debug::Log(fmt::format("GameFlow: progress of mission {} added", missionId));
    }
    // A full disk costs the slot and its picture, not the result: both writes log their failure.
    const engine::Status slot = SaveFiles::WriteSlot(missionId);
    const engine::Status picture = SaveFiles::WriteSlotImage(missionId, missionSaveHooks->mapPicture());
    if (!slot || !picture)
        Debug::LogWarning(fmt::format("GameFlow: mission {} is recorded without its save slot or picture", missionId));
}

void GameFlow::NotifySaved() {
    if (GameFlow* g = instance.get()) g->onSaved.Invoke(kSavedText);
}

void GameFlow::ContinueLatest() {
    Debug::Log("GameFlow: continuing the latest game");
    // The target holds a record in progress, a next mission, or neither. A record takes
    // precedence, and its mission has to be found in the lists, otherwise there is nothing to
    // start.
    ContinueTarget target = GetContinueTarget();
    const std::shared_ptr<MissionDescriptor> mission =
        target.record ? FindMission(target.record->missionId) : target.mission;
    if (!mission) {
        Debug::LogError("GameFlow.ContinueLatest: there is nothing to continue");
        return;
    }
    // Set before StartMission, which calls the campaign hooks to load or start the mission.
    campaignHooks->setActive(campaignHooks->hasContinuableSave());
    StartMission(mission, target.record);
}

// ---- Progress queries ------------------------------------------------------------------------

GameFlow::ContinueTarget GameFlow::GetContinueTarget() {
    const ProfileData* profile = GetProfileData();
    if (!profile) return {};
    const MissionSaveRecord* latest = nullptr;
    for (const MissionSaveRecord& entry : profile->progress) {
        // Picks the newest save in progress. The comparison is strict, so of two entries with the
        // same time the earlier one in the list stays.
        if (entry.inProgress && (!latest || entry.savedAt > latest->savedAt)) latest = &entry;
    }
    // Any save in progress outranks the next-mission search below. The record is copied, so the
    // result stays valid when the profile's list changes.
    if (latest) return {nullptr, *latest};
    std::shared_ptr<MissionDescriptor> best;
    int bestId = 0;
    for (const MissionSaveRecord& entry : profile->progress) {
        if (!entry.won) continue;
        const std::shared_ptr<MissionDescriptor> mission = FindMission(entry.missionId);
        if (!mission) continue;
        const std::shared_ptr<MissionDescriptor> next = mission->NextMission();
        // Takes the highest id among the missions that follow a won one: wins whose next missions
        // are 4 and 6 give 6. That mission may itself be won already, so winning the last of a
        // chain still offers that last one. As bestId starts at 0, ids of 0 or below are not
        // chosen.
        if (next && next->MissionId() > bestId) {
            best = next;
            bestId = best->MissionId();
        }
    }
    return {best, std::nullopt};
}

bool GameFlow::HasLatestResult() {
    const ContinueTarget target = GetContinueTarget();
    // Mirrors ContinueLatest: a record whose mission is in none of the lists gives false, without
    // falling back to a next mission.
    if (target.record) return FindMission(target.record->missionId) != nullptr;
    return target.mission != nullptr;
}

std::shared_ptr<MissionDescriptor> GameFlow::FindMission(int id) {
    const MissionLists& lists = *missionLists;
    // The order decides when an id is in more than one list: campaign first, then the selection
    // menu, then quick battle.
    if (auto m = lists.campaignList(id)) return m;
    if (auto m = lists.selectionMenu(id)) return m;
    return lists.quickBattle(id);
}

std::optional<MissionSaveRecord> GameFlow::GetProgressEntry(const MissionDescriptor& mission) {
    const ProfileData* profile = GetProfileData();
    if (!profile) return std::nullopt;
    for (const MissionSaveRecord& entry : profile->progress) {
        // Returns a copy of the first match, so edits to it do not reach the profile.
        if (entry.missionId == mission.MissionId()) return entry;
    }
    return std::nullopt;
}

bool GameFlow::IsMissionCompleted(const MissionDescriptor& mission) {
    const ProfileData* profile = GetProfileData();
    if (!profile) {
        // A missing profile is an error here, while GetProgressEntry quietly returns nothing for
        // it.
        Debug::LogError("GameFlow.IsMissionCompleted: no current profile");
        return false;
    }
    return std::any_of(profile->progress.begin(), profile->progress.end(),
                       [&](const MissionSaveRecord& e) { return e.missionId == mission.MissionId() && e.won; });
}

bool GameFlow::HasSaveSlot(int slot) {
    const std::vector<int> slots = SaveFiles::ListSlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

void GameFlow::RemoveProgressEntry(const MissionSaveRecord& record) {
    std::optional<ProfileData>& profile = Profile();
    if (!profile) return;
    const auto it = std::find(profile->progress.begin(), profile->progress.end(), record);
    // When no entry equals the record, the profile is neither changed nor saved; otherwise the
    // first equal entry is removed.
    if (it == profile->progress.end()) return;
    profile->progress.erase(it);
    (void)SaveFiles::SaveProfile(false);
}

// ---- Scene changes ---------------------------------------------------------------------------

void GameFlow::BeginSceneChange(bool toMenu) {
    GameFlow* g = instance.get();
    if (!g) return LogMissingInstance(kName, "BeginSceneChange");
    g->onSceneChangeStarting.Invoke();
    // Set after the starting event and before the destination event, so receivers of the two see
    // different values. The load coroutines clear it again when they finish or report a failed
    // scene.
    GameStateFlags::SetFlag9(true);
    AudioManager::ResumeSnapshot(false);
    if (toMenu) g->onSceneChangeToMenu.Invoke();
    else g->onSceneChangeToMission.Invoke();
}

void GameFlow::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode, bool beginChange, bool toMenu) {
    GameFlow* g = instance.get();
    if (!g) return LogMissingInstance(kName, "LoadScene");
    // With beginChange false neither the events nor flag 9 are touched before the load, though
    // LoadOne still clears the flag at its end.
    if (beginChange) BeginSceneChange(toMenu);
    g->StartCoroutine(g->LoadOne(sceneName, mode));
}

void GameFlow::LoadMissionScenes(const std::vector<SceneLoadEntry>& entries) {
    GameFlow* g = instance.get();
    if (!g) return LogMissingInstance(kName, "LoadMissionScenes");
    BeginSceneChange(false);
    // The loading scene needs shown videos, a configured name and at least one entry; LoadList
    // reads the first entry when it is used, which an empty list does not have.
    g->StartCoroutine(g->LoadList(entries, videosShown && !g->loadingSceneName.empty() && !entries.empty()));
}

std::optional<std::string> GameFlow::TakeSceneBehindLoading() {
    std::optional<std::string> name = std::move(sceneBehindLoading.value());
    // Moving the text out leaves the optional still holding a value, so it has to be emptied
    // explicitly. LoadList takes the empty optional as the sign that a loader has picked up the
    // name.
    sceneBehindLoading = std::nullopt;
    return name;
}

// The name is taken by value because the coroutine goes on after its caller has returned, when a
// reference could be dangling.
engine::Coroutine GameFlow::LoadOne(std::string sceneName, engine::LoadSceneMode mode) {
    co_await engine::NextFrame{};
    const std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
    while (!op->isDone()) {
        LoadingScreen::SetProgress(op->progress());
        co_await engine::NextFrame{};
    }
    // Cleared before the error test, so a failed load does not leave the change marked as running.
    GameStateFlags::SetFlag9(false);
    if (!op->error().empty()) {
        Debug::LogError(fmt::format("GameFlow: the scene '{}' could not be loaded", sceneName));
        co_return;
    }
    onSceneLoaded.Invoke();
}

engine::Coroutine GameFlow::LoadList(std::vector<SceneLoadEntry> entries, bool behindLoadingScene) {
    float total = 0.0f;
    std::size_t from = 0;
    co_await engine::NextFrame{};
    if (behindLoadingScene) {
        const std::string first = entries.front().sceneName;
        // Stored before the loading scene is requested, so its loader finds the name waiting when
        // it starts.
        sceneBehindLoading = first;
        const std::shared_ptr<engine::AsyncOperation> op =
            engine::SceneManager::LoadSceneAsync(loadingSceneName, engine::LoadSceneMode::Single);
        while (!op->isDone()) co_await engine::NextFrame{};
        // The loading scene's loader takes the name when it starts, in the scene's first frame.
        if (op->error().empty()) co_await engine::NextFrame{};
        // An emptied name means that a loader took it and now loads the first mission scene
        // itself; a name still in place means that nothing picked it up.
        if (op->error().empty() && !sceneBehindLoading.value()) {
            while (engine::SceneManager::GetActiveScene().name() == loadingSceneName) co_await engine::NextFrame{};
            // A loader whose load failed has sent the player back to the menu.
            if (engine::SceneManager::GetActiveScene().name() != first) co_return;
            // The loader has already brought in the first scene, so its share counts as done and
            // the list goes on at index 1.
            total = entries.front().progressShare;
            from = 1;
        } else {
            Debug::LogError(fmt::format("GameFlow: the loading scene '{}' {}; the mission loads without it",
                                        loadingSceneName, op->error().empty() ? "has no loader" : "could not be loaded"));
            // Withdrawn so that a later loader cannot pick up a stale name. With from still 0, the
            // loop below loads the whole list itself.
            sceneBehindLoading = std::nullopt;
        }
    }
    for (std::size_t i = from; i < entries.size(); ++i) {
        const SceneLoadEntry& entry = entries[i];
        // Tests index 0, not from: after a loading scene the list resumes at entry 1, which must
        // be added to the first scene and not replace it.
        const bool first = i == 0;
        const std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(
            entry.sceneName, first ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive);
        while (!op->isDone()) {
            // With two scenes of share 0.5 each, the second one half loaded shows 0.5 + 0.5 * 0.5
            // = 0.75.
            LoadingScreen::SetProgress(total + op->progress() * entry.progressShare);
            co_await engine::NextFrame{};
        }
        if (!op->error().empty()) {
            // Must come before EndMissionAndReturn, which begins the change to the menu and sets
            // the flag again; clearing it afterwards would end that change's mark too early.
            GameStateFlags::SetFlag9(false);
            Debug::LogError(fmt::format("GameFlow: the mission scene '{}' could not be loaded; back to the menu",
                                        entry.sceneName));
            EndMissionAndReturn();
            co_return;
        }
        total += entry.progressShare;
    }
    GameStateFlags::SetFlag9(false);
    // Raised once for the whole list, after its last scene. An empty list loads nothing and still
    // gets here.
    onSceneLoaded.Invoke();
}

}  // namespace game
