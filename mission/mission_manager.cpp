/*
 * Carries a mission from its start date to its result. Init fixes the date, Start waits for any
 * hold and may play the briefing, and BeginMission resets or keeps the running state, raises the
 * start events and sets flag 0. Tick then adds up the timers until FinishWon or FinishLost closes
 * the mission, settles the score and raises the result events. Score, counters, difficulty levels
 * and the over and won marks are static and shared by the static calls, while the timers and the
 * settings asset belong to the instance. Save records copy both kinds of state out and back.
 */
#include "mission/mission_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/audio_manager.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/missing_instance.h"
#include "foundation/mission_clock.h"
#include "foundation/mission_start_hold.h"
#include "foundation/saved_world_of.h"
#include "mission/world_snapshot.h"
#include "mission/map_camera_controller.h"
#include "mission/mission_result_listener.h"
#include "mission/mission_services.h"
#include "mission/scene_registry.h"
#include "platform/core/coroutine.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace game {
namespace {

// The campaign journal's two records of a mission's start: its texts, and the briefing's
// transcript with the mission date when the briefing has captions. The campaign keeps them only
// while it is active.
void WriteJournalRecords(const MissionStats& stats, const engine::DateTime& start) {
    const auto text = [](const std::shared_ptr<TextObject>& t) { return t ? t->GetText() : std::string(); };
    const auto& add = MissionServices::Get().addJournalRecord;
    // Without a journal service the mission simply starts with no records.
    if (!add) return;
    add(0, text(stats.description), text(stats.name));
    if (stats.briefingVideo.captions) add(1, stats.briefingVideo.GetTranscript(), MissionManager::MissionDateText(start));
}

constexpr const char* kManager = "MissionManager";

// The HUD's video panel plays the video and answers the manager when it ends; false (the caller
// goes on at once) when it does not, or without a HUD.
bool PlayVideo(const BriefingVideo& video, MissionManager* caller, bool closing) {
    // An unset service and a refusal by the panel both give false, so callers need only one
    // fallback.
    const auto& play = MissionServices::Get().playVideo;
    return play && play(video, caller, closing);
}

using engine::Debug;

// The date of five stored ints, every part clamped into range; a date that was not valid as
// stored is logged (source names the record it came from).
engine::DateTime ClampedDate(int year, int month, int day, int hour, int minute, const char* source) {
    // Create is tried only to decide on the warning; the result comes from CreateClamped in either
    // case. A stored 30 February is logged and clamped, and the mission still gets a date.
    if (!engine::DateTime::Create(year, month, day, hour, minute)) {
        Debug::LogWarning(fmt::format("MissionManager: the start date {}-{}-{} {}:{} of the {} is not a valid date; "
                                      "clamped into range",
                                      year, month, day, hour, minute, source));
    }
    return engine::DateTime::CreateClamped(year, month, day, hour, minute, 0);
}

std::string TextOf(const std::shared_ptr<TextObject>& text) {
    return text ? text->GetText() : std::string(MissionManager::kNoMissionText);
}

// The current profile's name; the empty text when no profile is loaded.
std::string CurrentProfileName() {
    const ProfileData* profile = GameFlow::GetProfileData();
    return profile ? profile->name : std::string();
}

}  // namespace

void MissionManager::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry(kManager);
    registry->SetMissionManager(*this);
}

void MissionManager::Init() {
    // Set first, so that code running while the child prefab is created can already reach the
    // manager through the static calls.
    instance = this;
    if (!childPrefab.empty()) {
        if (engine::GameObject* child = engine::InstantiatePrefab(childPrefab, &transform())) {
            Debug::Log("MissionManager: instantiated the child object '" + child->name() + "'");
            if (const auto& guideRootOf = MissionServices::Get().guideRootOf) childComponent = guideRootOf(*child);
        }
    }
    if (!missionStats) {
        Debug::LogError("MissionManager: no mission settings asset (missionStats); the mission starts on 0001-01-01");
        startDateTime = engine::DateTime();
        return;
    }
    // A user-made mission's asset carries no date of its own: its editor record is read first.
    const std::shared_ptr<MissionStats> current = std::dynamic_pointer_cast<MissionStats>(GameFlow::GetMissionStats());
    // The cast gives null when the game flow holds no mission or another kind of asset; the
    // manager's own settings then supply the date.
    if (current && current->isUserMission) {
        const EditorMissionData& d = current->userMission;
        startDateTime = ClampedDate(d.startYear, d.startMonth, d.startDay, d.startHour, d.startMinute,
                                    "user mission record");
    } else {
        const MissionStats& s = *missionStats;
        startDateTime = ClampedDate(s.startYear, s.startMonth, s.startDay, s.startHour, s.startMinute,
                                    "mission settings");
    }
}

void MissionManager::Start() {
    if (!MissionStartHold::IsHeld()) return OpenMission();
    // Whatever still covers the map (the loading screen's tip) holds the clock, the world and
    // the random draws; the mission opens at the first frame nothing holds it.
    StartCoroutine(OpenWhenReleased());
}

engine::Coroutine MissionManager::OpenWhenReleased() {
    // The hold is asked about again until it is released, so a hold taken over by another one
    // keeps the mission waiting too.
    co_await engine::WaitWhile{[] { return MissionStartHold::IsHeld(); }};
    OpenMission();
}

void MissionManager::OpenMission() {
    const bool hasVideo = GameFlow::videosShown && missionStats && missionStats->briefingVideo.HasVideo();
    if (hasVideo && !GameStateFlags::GetFlag3() && !GameStateFlags::GetFlag10()) {
        Debug::Log("MissionManager: playing the briefing video before the mission begins");
        // True means the panel has taken the video, so the mission is not begun here. On false the
        // code falls through and begins at once.
        if (PlayVideo(missionStats->briefingVideo, this, false)) return;
    }
    Debug::Log("MissionManager: beginning the mission");
    BeginMission();
}

void MissionManager::BeginMission() {
    onBeginStart.Invoke();
    difficultyLevels->clear();
    // A pending action takes the place of the normal start: the clock, the flag, the timers and
    // the later events stay untouched, though onBeginStart has been raised and the levels are
    // already cleared.
    if (GameFlow::ConsumePendingAction()) return;
    missionOver = false;
    // The date is written before ContinueMission is asked, because a record applied by
    // ApplySaveRecord sets a clock time of its own, which a later write here would overwrite.
    MissionClock::SetCurrentTime(startDateTime);
    if (missionStats) MapCameraController::CentreOn(missionStats->cameraStart.x, 0.0f, missionStats->cameraStart.z);
    // A continued saved game keeps what the save system applied; a new mission starts afresh.
    if (!GameFlow::ContinueMission()) {
        score = missionStats ? missionStats->initialScore : 0;
        missionOver = false;
        missionWon = false;
        counterA1 = counterA2 = counterB1 = counterB2 = 0;
        ResetTimers();
        onNewMission.Invoke();
        if (missionStats) WriteJournalRecords(*missionStats, startDateTime);
    }
    if (difficultyEntry) {
        const int level = difficultyEntry->GetInt();
        // A level is recorded once. If a restored list holds 2 and the entry is 2, the list stays
        // at one level; if the entry is 3, the list becomes 2 and 3, and GetSingleLevel no longer
        // finds a single level.
        if (std::find(difficultyLevels->begin(), difficultyLevels->end(), level) == difficultyLevels->end())
            difficultyLevels->push_back(level);
    } else {
        Debug::LogWarning("MissionManager: no difficulty entry; no difficulty level recorded");
    }
    onBegun.Invoke();
    onMissionStarted.Invoke(missionStats ? missionStats->missionKey : std::string());
    AudioManager::ResumeSnapshot(false);
    // RefuseFinish reads flag 0 as a running mission, so a finish called from the start events
    // above is refused while the flag is still off.
    GameStateFlags::SetFlag0(true);
    MissionClock::UnlockAndSetNormalSpeed();
    Debug::Log("MissionManager: mission begun on " + startDateTime.ToString("yyyy-MM-dd HH:mm"));
}

std::string MissionManager::MissionDateText(const engine::DateTime& date) {
    // Month comes first and the numbers are not padded: 4 March 2001 gives the prefix, then 3, 4
    // and 2001 with separators between them.
    return fmt::format("{}{}{}{}{}{}", kMissionDatePrefix, date.Month(), kMissionDateSeparator, date.Day(),
                       kMissionDateSeparator, date.Year());
}

void MissionManager::Tick() {
    const float dt = engine::Time::deltaTime();
    // One timer takes the frame time as it is, the other multiplies it by the clock speed: a frame
    // of 0.5 seconds at speed 4 adds 0.5 here and 2 to gameSeconds. Both stop at their maximum
    // instead of growing past it.
    elapsedRealSeconds = engine::Mathf::Clamp(elapsedRealSeconds + dt, 0.0f, kMaxRealSeconds);
    gameSeconds = engine::Mathf::Clamp(gameSeconds + dt * static_cast<float>(MissionClock::GetSpeed()), 0.0f,
                                       kMaxGameSeconds);
}

void MissionManager::ResetTimers() {
    elapsedRealSeconds = 0.0f;
    gameSeconds = 0.0f;
}

void MissionManager::AddScore(int n) {
    if (n != 0) Debug::Log(fmt::format("MissionManager: score {:+}", n));
    score += n;
}

// Ending also brings the clock back to normal speed; passing false leaves the clock alone.
void MissionManager::SetMissionOver(bool value) {
    missionOver = value;
    if (value) MissionClock::ResumeNormalSpeed();
}

// True tells the caller to return at once. The instance is tested first, so a caller that gets
// false may use it without a test of its own. As the first finish sets missionOver, a loss
// reported after a win is ignored, and the other way round.
bool MissionManager::RefuseFinish(const char* operation) {
    if (!instance) {
        LogMissingInstance(kManager, operation);
        return true;
    }
    if (missionOver) {
        Debug::Log(fmt::format("MissionManager: {} ignored, the mission has already ended", operation));
        return true;
    }
    if (!GameStateFlags::GetFlag0()) {
        Debug::LogWarning(fmt::format("MissionManager: {} ignored, no mission is running", operation));
        return true;
    }
    return false;
}

void MissionManager::FinishWon() {
    if (RefuseFinish("FinishWon")) return;
    // The mission is marked over before any event goes out, so a listener that calls a finish
    // again is turned away by RefuseFinish.
    SetMissionOver(true);
    missionWon = true;
    GameStateFlags::SetFlag0(false);
    // The final score must be settled before the events, since their texts carry it.
    ComputeFinalScore();
    Debug::Log(fmt::format("MissionManager: mission won, score {}", score));
    // The instance may have gone in a listener; keep a handle across the events.
    engine::Ref<MissionManager> self = instance;
    self->InvokeResultEvents(true);
    if (!self) return;
    self->onWon.Invoke();
    // The level comes from the static list and can be read even when an onWon listener has
    // destroyed the manager; the handle is tested before the event is raised.
    if (GetSingleLevel() == 2 && self) self->onWonAtLevelTwo.Invoke();
    if (self) self->TellResultListeners();
}

void MissionManager::FinishLost() {
    if (RefuseFinish("FinishLost")) return;
    SetMissionOver(true);
    missionWon = false;
    GameStateFlags::SetFlag0(false);
    // Without a settings asset, or without keepScoreOnLoss in it, a loss sets the score to 0.
    if (instance->missionStats && instance->missionStats->keepScoreOnLoss) {
        ComputeFinalScore();
    } else {
        score = 0;
    }
    Debug::Log(fmt::format("MissionManager: mission lost, score {}", score));
    engine::Ref<MissionManager> self = instance;
    // The components under resultListenersRoot are told of wins only, so a loss ends with these
    // events.
    self->InvokeResultEvents(false);
}

void MissionManager::InvokeResultEvents(bool won) {
    const std::string name = MissionNameText();
    // Builds one result text from name, separator and value, so a score of 120 follows the name
    // and separator as plain digits.
    const auto with = [&](auto value) { return name + kResultSeparator + fmt::format("{}", value); };
    // A listener may destroy the manager; the remaining events then have nobody to come from.
    const engine::Ref<MissionManager> self = this;
    onResultName.Invoke(name);
    // Each value is read just before its own event, so a change made by an earlier listener shows
    // in the texts that follow.
    if (self) (won ? onWonScore : onLostScore).Invoke(with(*score));
    if (self) (won ? onWonCounterA1 : onLostCounterA1).Invoke(with(*counterA1));
    if (self) (won ? onWonCounterA2 : onLostCounterA2).Invoke(with(*counterA2));
    if (self) (won ? onWonElapsed : onLostElapsed).Invoke(with(engine::Mathf::RoundToInt(elapsedRealSeconds)));
    if (self) (won ? onWonHours : onLostHours).Invoke(with(GetGameHours()));
    if (self) (won ? onWonLevel : onLostLevel).Invoke(name + kLevelSeparator + std::to_string(GetSingleLevel()));
}

void MissionManager::TellResultListeners() {
    if (!resultListenersRoot) {
        Debug::LogError("MissionManager: no result listener root; nobody told of the win");
        return;
    }
    // Weak handles: a listener told earlier may destroy a later one (or the manager).
    std::vector<engine::Ref<MissionResultListener>> listeners;
    engine::Transform& root = *resultListenersRoot;
    // Only two levels are searched, and each child comes before its own children. With children A
    // and B, where A holds A1 and A2, the order is A, A1, A2, B. The list is complete before the
    // first call, so listeners may change the hierarchy without disturbing these loops.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).gameObject();
        if (auto* l = child.GetComponent<MissionResultListener>()) listeners.emplace_back(l);
        engine::Transform& ct = child.transform();
        for (int k = 0; k < ct.childCount(); ++k) {
            if (auto* l = ct.GetChild(k).gameObject().GetComponent<MissionResultListener>()) listeners.emplace_back(l);
        }
    }
    const engine::Ref<MissionManager> self = this;
    for (const auto& l : listeners) {
        if (!self) return;
        if (l) l->OnMissionWon(*this);
    }
}

// The rule takes the current score as input and its result replaces it, so a second run would
// start from an already final score. FinishWon and FinishLost avoid that because RefuseFinish lets
// only one of them through per mission.
void MissionManager::ComputeFinalScore() {
    if (!instance) return LogMissingInstance(kManager, "ComputeFinalScore");
    Debug::Log(fmt::format("MissionManager: score before the final rule {}", score));
    if (!instance->missionStats) {
        Debug::LogError("MissionManager: no mission settings asset; the score stays as it is");
        return;
    }
    score = instance->missionStats->FinalScore(
        {score, counterA1, counterA2, counterB1, counterB2, instance->gameSeconds});
    Debug::Log(fmt::format("MissionManager: final score {} (rule {})", score,
                           static_cast<int>(instance->missionStats->resultType)));
}

// Moves one unit between the two counters and keeps their sum: 5 and 0 become 4 and 1.
void MissionManager::MoveCounterA() {
    --counterA1;
    ++counterA2;
}

void MissionManager::MoveCounterB() {
    --counterB1;
    ++counterB2;
}

int MissionManager::GetGameHours() {
    if (!instance) return 0;
    // Rounded to the nearest hour: 6000 game seconds are about 1.67 hours and give 2, while 1500
    // give 0.
    return engine::Mathf::RoundToInt(instance->gameSeconds / 3600.0f);
}

int MissionManager::GetSingleLevel() {
    // An empty list and a list of several levels both give kNoSingleLevel, so a mission continued
    // at another difficulty has no single level.
    return difficultyLevels->size() == 1 ? difficultyLevels->front() : kNoSingleLevel;
}

std::shared_ptr<TextObject> MissionManager::GetMissionName() {
    if (!instance) return nullptr;
    // While flag 7 is set, callers get a fresh TextObject instead of the mission's name, even when
    // there is no settings asset.
    if (GameStateFlags::GetFlag7()) return std::make_shared<TextObject>();
    return instance->missionStats ? instance->missionStats->name : nullptr;
}

std::string MissionManager::MissionNameText() {
    const auto name = GetMissionName();
    return name ? name->GetFirstText() : std::string(TextObject::kFallbackText);
}

std::shared_ptr<TextObject> MissionManager::GetDescriptionTextObject() {
    if (!instance || !instance->missionStats) return nullptr;
    return instance->missionStats->description;
}

std::string MissionManager::GetTitleText() {
    if (!instance || !instance->missionStats) return kNoMissionText;
    return TextOf(instance->missionStats->summaryTitle);
}

std::string MissionManager::GetSubtitleText() {
    if (!instance || !instance->missionStats) return kNoMissionText;
    return TextOf(instance->missionStats->summarySubtitle);
}

std::string MissionManager::GetPlayerName() {
    if (!instance) return {};
    // The name restored by ApplySaveRecord comes before that of the profile now loaded, so a
    // continued game keeps its saved player name.
    return instance->savedProfileName.empty() ? CurrentProfileName() : instance->savedProfileName;
}

std::shared_ptr<MissionStats> MissionManager::GetMissionAsset() {
    return instance ? instance->missionStats : nullptr;
}

engine::Component* MissionManager::GetChildComponent() { return instance ? instance->childComponent.get() : nullptr; }

bool MissionManager::GetAssetFlagA() {
    if (!instance) {
        LogMissingInstance(kManager, "GetAssetFlagA");
        return false;
    }
    // A missing asset gives false without a log entry; only a missing instance is reported.
    return instance->missionStats && instance->missionStats->woundedMayDie;
}

bool MissionManager::GetAssetFlagB() {
    return instance && instance->missionStats && instance->missionStats->hudButtonLocked;
}

std::shared_ptr<engine::Asset> MissionManager::GetCampaignObject() {
    return instance && instance->missionStats ? instance->missionStats->campaignObject : nullptr;
}

int MissionManager::GetCampaignIntA() {
    if (!instance) {
        LogMissingInstance(kManager, "GetCampaignIntA");
        return 0;
    }
    return instance->missionStats ? instance->missionStats->campaignIntA : 0;
}

int MissionManager::GetCampaignIntB() {
    if (!instance) {
        LogMissingInstance(kManager, "GetCampaignIntB");
        return 0;
    }
    return instance->missionStats ? instance->missionStats->campaignIntB : 0;
}

float MissionManager::GetCampaignFloat() {
    return instance && instance->missionStats ? instance->missionStats->campaignFloat : 0.0f;
}

MissionSaveRecord MissionManager::CaptureSaveRecord(bool withWorld) {
    MissionSaveRecord record;
    if (!instance) {
        LogMissingInstance(kManager, "CaptureSaveRecord");
        return record;
    }
    const MissionManager& m = *instance;
    record.missionId = m.missionStats ? m.missionStats->missionId : 0;
    record.score = score;
    // Both scores are equal at capture. They are separate fields because ApplySaveRecord goes on
    // from runningScore and never reads score.
    record.runningScore = score;
    record.profileName = CurrentProfileName();
    record.savedAt = engine::DateTime::Now();
    record.elapsedRealSeconds = m.elapsedRealSeconds;
    record.gameSeconds = m.gameSeconds;
    record.counterA1 = counterA1;
    record.counterA2 = counterA2;
    record.counterB1 = counterB1;
    record.counterB2 = counterB2;
    record.missionTime = MissionClock::GetCurrentTime();
    record.difficultyLevels = difficultyLevels;
    if (withWorld) {
        // When the registry returns no snapshot, the record keeps its empty world and the rest is
        // still captured.
        if (std::optional<WorldSnapshot> world = SceneRegistry::CaptureWorld()) record.world = SavedWorld::Of(std::move(*world));
    }
    record.inProgress = !missionOver;
    record.won = missionWon;
    // The same condition under which FinishWon raises onWonAtLevelTwo.
    record.wonAtLevelTwo = missionWon && GetSingleLevel() == 2;
    Debug::Log(fmt::format("MissionManager: save record captured (won {})", record.won));
    return record;
}

void MissionManager::ApplySaveRecord(const MissionSaveRecord& record, RestoreMode mode) {
    if (!instance) return LogMissingInstance(kManager, "ApplySaveRecord");
    MissionManager& m = *instance;
    m.elapsedRealSeconds = record.elapsedRealSeconds;
    m.gameSeconds = record.gameSeconds;
    m.savedProfileName = record.profileName;
    // A progress entry's score is the best one reached; the game goes on from its own.
    score = record.runningScore;
    counterA1 = record.counterA1;
    counterA2 = record.counterA2;
    counterB1 = record.counterB1;
    counterB2 = record.counterB2;
    MissionClock::SetCurrentTime(record.missionTime);
    difficultyLevels = record.difficultyLevels;
    // The entry of a game saved in progress may carry an earlier win; the running game has not
    // been won.
    missionWon = record.won && !record.inProgress;
    missionOver = !record.inProgress;
    // The world comes last, so objects being restored already find the saved clock, counters and
    // levels. A record without a WorldSnapshot leaves the scene as it is.
    if (const WorldSnapshot* world = record.world.Get<WorldSnapshot>()) SceneRegistry::RestoreWorld(*world, mode);
}

void MissionManager::RaiseNameEvent() {
    if (!instance) return;
    instance->onNameEvent.Invoke(MissionNameText());
}

void MissionManager::RaiseLoadedEvent() {
    if (!instance) return;
    instance->onSavedGameLoaded.Invoke(MissionNameText());
}

void MissionManager::ContinueAfterMission() {
    if (!instance) return GameFlow::LeaveMission();
    const std::shared_ptr<MissionStats>& stats = instance->missionStats;
    if (!stats || !stats->outroVideo.HasVideo()) {
        Debug::Log("MissionManager: no closing video; leaving the mission");
        return GameFlow::LeaveMission();
    }
    if (!GameFlow::videosShown) return GameFlow::LeaveMission();
    Debug::Log("MissionManager: playing the closing video");
    // When the panel takes the video, leaving is not done here; when it refuses, the mission is
    // left at once so the player is not held on the result.
    if (!PlayVideo(stats->outroVideo, instance.get(), true)) GameFlow::LeaveMission();
}

void MissionManager::CompleteMission() { GameFlow::LeaveMission(); }

}  // namespace game
