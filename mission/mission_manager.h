// MissionManager: the running mission -- its settings asset, start date, real and game timers,
// score, the four loss counters, the over and won flags, the difficulty levels played, the win
// and lose paths with their result events, and the save record. One instance per mission scene;
// everything else reaches it through the static interface, which also answers (with neutral
// values) when no instance exists.
//
// The scene registry runs Init at its start-up and Tick every frame while the mission runs;
// Start (or the briefing video panel after the opening video) begins play. Objectives, end
// triggers and goal zones end the mission through FinishWon / FinishLost; the unit code counts
// losses through the counters.
//
//     MissionManager::AddCounterA2(unit.soldiersPerMember);   // a player member killed
//     if (MissionManager::IsMissionOver()) ...
//
// A mission ends once: FinishWon and FinishLost do nothing while the mission is over or before
// it has begun (the mission-running flag is clear), so two triggers firing in one check cannot
// score twice or send both results.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/mission_save_record.h"
#include "foundation/text_object.h"
#include "mission/mission_stats.h"
#include "mission/scene_registrant.h"
#include "mission/world_snapshot.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/io/date_time.h"

namespace game {

class MissionManager : public engine::Behaviour, public SceneRegistrant {
public:
    // Largest values of the two timers.
    static constexpr float kMaxRealSeconds = 86400.0f;
    static constexpr float kMaxGameSeconds = 999999.0f;
    // GetSingleLevel when not exactly one difficulty level was played.
    static constexpr int kNoSingleLevel = 666;
    // The separators of the result texts: "<name>|<value>", and "<name>|level|<level>".
    static constexpr const char* kResultSeparator = "|";
    static constexpr const char* kLevelSeparator = "|level|";
    // GetTitleText / GetSubtitleText without an instance.
    static constexpr const char* kNoMissionText = "-";
    // The mission date text of the campaign journal: prefix, then month/day/year.
    static constexpr const char* kMissionDatePrefix = "Mission date: ";
    static constexpr const char* kMissionDateSeparator = "/";

    // Static state: lives for the application and keeps the last mission's values until the
    // next BeginMission.
    static inline engine::EngineStatic<engine::Ref<MissionManager>> instance;
    static inline engine::EngineStatic<bool> missionOver = false;
    static inline engine::EngineStatic<bool> missionWon = false;
    static inline engine::EngineStatic<int> score = 0;
    static inline engine::EngineStatic<int> counterA1 = 0;  // player side: members lost wounded
    static inline engine::EngineStatic<int> counterA2 = 0;  // player side: members killed
    static inline engine::EngineStatic<int> counterB1 = 0;  // enemy side: members lost wounded
    static inline engine::EngineStatic<int> counterB2 = 0;  // enemy side: members killed
    static inline engine::EngineStatic<std::vector<int>> difficultyLevels;

    // Instance fields, in declaration order.
    std::shared_ptr<MissionStats> missionStats;
    float elapsedRealSeconds = 0.0f;
    float gameSeconds = 0.0f;
    // Prefab path of an optional object instantiated under the manager at start-up.
    std::string childPrefab;
    // The tutorial guide's root (a GuideRoot) on that object, read through GetChildComponent.
    engine::Ref<engine::Component> childComponent;
    engine::Event<> onBegun;
    engine::Event<> onNewMission;
    engine::Event<std::string> onMissionStarted;
    engine::Event<std::string> onResultName;
    engine::Event<> onWon;
    engine::Event<> onWonAtLevelTwo;
    engine::Event<std::string> onWonScore;
    engine::Event<std::string> onLostScore;
    engine::Event<std::string> onWonCounterA1;
    engine::Event<std::string> onLostCounterA1;
    engine::Event<std::string> onWonCounterA2;
    engine::Event<std::string> onLostCounterA2;
    engine::Event<std::string> onWonElapsed;
    engine::Event<std::string> onLostElapsed;
    engine::Event<std::string> onWonHours;
    engine::Event<std::string> onLostHours;
    engine::Event<std::string> onWonLevel;
    engine::Event<std::string> onLostLevel;
    engine::Event<std::string> onNameEvent;
    engine::Event<std::string> onSavedGameLoaded;
    engine::DateTime startDateTime;
    std::shared_ptr<ConfigEntity> difficultyEntry;
    std::string savedProfileName;
    engine::Event<> onBeginStart;
    engine::Ref<engine::Transform> resultListenersRoot;

    template <class V>
    void Fields(V& v) {
        v("missionStats", missionStats);
        v("childPrefab", childPrefab);
        v("onBegun", onBegun);
        v("onNewMission", onNewMission);
        v("onMissionStarted", onMissionStarted);
        v("onResultName", onResultName);
        v("onWon", onWon);
        v("onWonAtLevelTwo", onWonAtLevelTwo);
        v("onWonScore", onWonScore);
        v("onLostScore", onLostScore);
        v("onWonCounterA1", onWonCounterA1);
        v("onLostCounterA1", onLostCounterA1);
        v("onWonCounterA2", onWonCounterA2);
        v("onLostCounterA2", onLostCounterA2);
        v("onWonElapsed", onWonElapsed);
        v("onLostElapsed", onLostElapsed);
        v("onWonHours", onWonHours);
        v("onLostHours", onLostHours);
        v("onWonLevel", onWonLevel);
        v("onLostLevel", onLostLevel);
        v("onNameEvent", onNameEvent);
        v("onSavedGameLoaded", onSavedGameLoaded);
        v("difficultyEntry", difficultyEntry);
        v("onBeginStart", onBeginStart);
        v("resultListenersRoot", resultListenersRoot);
    }

    // SceneRegistry::SetMissionManager (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up, run once by the scene registry (virtual so tests can record the call): becomes
    // the instance, instantiates childPrefab (keeping its GuideRoot as childComponent), and sets
    // startDateTime -- from the editor record when the game flow's current mission is a
    // user-made one, else from the asset -- with every part clamped into range (an invalid date
    // is logged as a warning, never thrown).
    virtual void Init();
    // Frame step, run by the scene registry while the mission runs: real timer += frame time,
    // game timer += frame time x game speed, each clamped to its range.
    virtual void Tick();
    // Starts play: fires onBeginStart and forgets the difficulty levels; stops there when the
    // game flow takes over for a pending replay. Otherwise sets the clock to the start date and
    // centres the map camera on the asset's camera start; unless the game flow continues a saved
    // game, resets the mission's state, fires onNewMission and writes the mission's texts (and
    // the briefing transcript with the mission date) to the campaign journal; records the
    // difficulty, fires onBegun and onMissionStarted, and sets the mission running at normal
    // speed. Called by Start and by the briefing video panel.
    void BeginMission();
    // The mission date text of the journal: kMissionDatePrefix + month/day/year, plain numbers.
    static std::string MissionDateText(const engine::DateTime& date);

    void ResetTimers();
    float GetElapsedRealSeconds() const { return elapsedRealSeconds; }
    float GetGameSeconds() const { return gameSeconds; }

    // Score: AddScore logs n when not 0, then adds it.
    static void AddScore(int n);
    // Designer hook form of AddScore.
    void AddScoreFromUi(int n) { AddScore(n); }
    static int GetScore() { return score; }
    static void SetScore(int n) { score = n; }

    static bool IsMissionOver() { return missionOver; }
    static bool IsMissionWon() { return missionWon; }
    // Sets missionOver; true also returns the mission clock to normal speed.
    static void SetMissionOver(bool value);
    // The win path: over and won, mission-running flag cleared, final score, the won result
    // events, onWon (and onWonAtLevelTwo), then the result listeners. Nothing without an
    // instance (error), once the mission is over, or before it has begun.
    static void FinishWon();
    // The lose path: over, not won, mission-running flag cleared, the final score when the asset
    // keeps the score on a loss (else 0), then the lost result events. Same refusals.
    static void FinishLost();
    // Applies the asset's final-score rule to the score (logged before and after).
    static void ComputeFinalScore();

    static void AddCounterA1(int n) { counterA1 += n; }
    static void AddCounterA2(int n) { counterA2 += n; }
    static void AddCounterB1(int n) { counterB1 += n; }
    static void AddCounterB2(int n) { counterB2 += n; }
    // A wounded member of that side died: one moves from the first to the second counter.
    static void MoveCounterA();
    static void MoveCounterB();
    static int GetCounterA1() { return counterA1; }
    static int GetCounterA2() { return counterA2; }
    static int GetCounterB1() { return counterB1; }
    static int GetCounterB2() { return counterB2; }

    // Game seconds / 3600 to the nearest integer (halves to even); 0 without an instance.
    static int GetGameHours();
    // The only difficulty level played; kNoSingleLevel unless exactly one was recorded.
    static int GetSingleLevel();
    // The mission's name text object; a new, empty one while an editor test mission runs
    // (flag 7); none without an instance.
    static std::shared_ptr<TextObject> GetMissionName();
    // MissionStats::description; none without an instance.
    static std::shared_ptr<TextObject> GetDescriptionTextObject();
    // The current-language texts of summaryTitle / summarySubtitle; kNoMissionText without an
    // instance, an asset or a text.
    static std::string GetTitleText();
    static std::string GetSubtitleText();
    // savedProfileName when not empty, else the current profile's name; empty without an
    // instance.
    static std::string GetPlayerName();
    static std::shared_ptr<MissionStats> GetMissionAsset();
    static engine::Component* GetChildComponent();
    // MissionStats::woundedMayDie; an error and false without an instance.
    static bool GetAssetFlagA();
    // MissionStats::hudButtonLocked; false without an instance.
    static bool GetAssetFlagB();
    static std::shared_ptr<engine::Asset> GetCampaignObject();
    // MissionStats::campaignIntA / campaignIntB; an error and 0 without an instance.
    static int GetCampaignIntA();
    static int GetCampaignIntB();
    static float GetCampaignFloat();

    // The mission's save record; the world state only when withWorld (and the registry gives
    // one). Without an instance: an error and an empty record.
    static MissionSaveRecord CaptureSaveRecord(bool withWorld);
    // Puts a record back: timers, profile name, the running score, counters, clock, difficulty
    // levels, the over flag, the won flag (only for a record not in progress: a game saved in
    // play has not been won, whatever earlier win its entry keeps), and the world state (restored
    // by the registry with mode) when the record holds one. missionId, score and wonAtLevelTwo
    // are not applied. Without an instance: an error, nothing changes.
    static void ApplySaveRecord(const MissionSaveRecord& record, RestoreMode mode);
    // onNameEvent / onSavedGameLoaded with the first text of the mission name; nothing without
    // an instance.
    static void RaiseNameEvent();
    static void RaiseLoadedEvent();
    // The summary's continue action: plays the closing video through the briefing video panel
    // (which then calls CompleteMission); without an instance, without a closing video or when
    // the panel does not play it, leaves the mission through the game flow at once.
    static void ContinueAfterMission();
    // Leaves the mission through the game flow; the briefing video panel calls it after the
    // closing video.
    void CompleteMission();

    // The first (language-independent) text of the mission name, as the result events carry it.
    static std::string MissionNameText();

protected:
    // Opens the mission (OpenMission) at once, or, while something holds the start
    // (MissionStartHold: the loading screen's tip), at the first frame nothing does.
    void Start() override;
    // Late: the components that read the spawned units or set an initial state at their own
    // start (target setters, helicopters, supply sources, leashes, gates ...) start first, so
    // that beginning the mission, or continuing a saved game, has the last word.
    int ExecutionOrder() const override { return 1000; }

private:
    // Plays the opening video through the briefing video panel when there is one to play (and
    // no saved game or replay is being loaded); otherwise begins at once.
    void OpenMission();
    engine::Coroutine OpenWhenReleased();
    static bool RefuseFinish(const char* operation);
    void InvokeResultEvents(bool won);
    void TellResultListeners();
};

}  // namespace game
