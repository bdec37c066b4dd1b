/*
 * Holds the live campaign state and gives the rest of the game one entry point to it: starting,
 * loading and saving, unit values for the battle, campaign events, library lookups, random rolls
 * and tuning values. Most calls go through the shared instance, and many also need its
 * currentState, which StartMission or LoadMissionSlot must have built first. A load builds a fresh
 * state from the database template, then lays the saved slot over it. Mission script calls become
 * a CampaignCall that passes through Script, which drops it while the campaign is inactive. When
 * the instance, state or asset is absent, callers get a fallback, an empty value or null, usually
 * with a log line.
 */
#include "campaign/campaign_manager.h"

#include <algorithm>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "campaign/campaign_save_file.h"
#include "comms/messages/radio_message.h"
#include "foundation/game_state_flags.h"
#include "foundation/missing_instance.h"
#include "foundation/save_files.h"
#include "mission/int_pair.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "units/unit_controller.h"

namespace game {
namespace {
constexpr const char* kName = "CampaignManager";

using engine::Debug;
using engine::LogLevel;

void LogNoState(const char* operation) { Debug::LogError(fmt::format("{}.{}: no campaign state", kName, operation)); }

// Ids of the file that no asset has are skipped with a warning while a slot is applied; the
// same lookup during play is an error.
bool ApplyingFile() { return CampaignManager::instance && CampaignManager::instance->applyingSlot; }

// Keeps applyingSlot set for exactly one block, so that unknown ids from a save file are logged as
// warnings. The destructor clears the flag on every way out, exceptions included. Copying is
// deleted because a copy's destructor would clear the flag while the original scope is still
// running.
struct ApplyingFileScope {
    explicit ApplyingFileScope(CampaignManager& m) : manager(m) { manager.applyingSlot = true; }
    ~ApplyingFileScope() { manager.applyingSlot = false; }
    ApplyingFileScope(const ApplyingFileScope&) = delete;
    ApplyingFileScope& operator=(const ApplyingFileScope&) = delete;
    CampaignManager& manager;
};

// The requested level is only an upper bound: an error becomes a warning while a slot is being
// applied, but a warning never becomes an error.
void LogNotFound(const char* operation, const char* what, int id, LogLevel level) {
    const std::string text = fmt::format("{}.{}: no {} with id {}", kName, operation, what, id);
    if (level == LogLevel::Warning || ApplyingFile())
        Debug::LogWarning(text);
    else
        Debug::LogError(text);
}

// The first element whose id is `id`; none (logged at `level` unless Info) otherwise.
template <class T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& list, int id, const char* operation,
                            const char* what, LogLevel level) {
    // Null elements are skipped, so a gap in a library list is harmless to the search. If two
    // elements share an id, the earlier one wins, which makes list order matter.
    for (const auto& x : list)
        if (x && x->id == id) return x;
    if (level != LogLevel::Info) LogNotFound(operation, what, id, level);
    return nullptr;
}

std::string TextOf(const std::shared_ptr<TextObject>& t) { return t ? t->GetText() : std::string(); }

// An unset config entry reads as 0, so an unset cost is free and an unset chance never succeeds in
// RollWoundKind.
float DefaultFloat(const std::shared_ptr<ConfigEntity>& entry) { return entry ? entry->defaultFloat : 0.0f; }

}  // namespace

// ---- Instance --------------------------------------------------------------------------------

void CampaignManager::Awake() {
    // Registration as gameManager comes before the duplicate test, because OnDestroy uses that
    // reference to choose the instance that takes over.
    if (isGameManager) gameManager = this;
    // Only an instance with a live campaign wins over a newcomer. One without a state is simply
    // replaced below, as no progress is held in it.
    if (instance && instance.get() != this && instance->currentState) {
        Debug::Log("CampaignManager: the campaign manager that holds the live campaign stays");
        engine::Destroy(*this);
        return;
    }
    instance = this;
}

void CampaignManager::OnDestroy() {
    // A manager that never became the instance, such as a duplicate destroyed in Awake, must leave
    // the shared reference alone.
    if (instance.get() != this) return;
    // The game manager takes over when another manager goes away. If the game manager itself is
    // being destroyed, the instance becomes null, so that no call reaches a dead object.
    CampaignManager* keeper = gameManager.get();
    instance = keeper != this ? keeper : nullptr;
}

// Shared path of the numbered stat getters. The operation name is passed along so that the log
// names the getter that was called, and the fallback is the caller's own value, so a missing
// manager leaves that value unchanged.
float CampaignManager::Stat(int stat, const char* operation, int unitId, float fallback) {
    if (!instance) {
        LogMissingInstance(kName, operation);
        return fallback;
    }
    return instance->LookupStat(stat, unitId, fallback);
}

int CampaignManager::Count(UnitCount what, const char* operation, int unitId, int fallback) {
    if (!instance) {
        LogMissingInstance(kName, operation);
        return fallback;
    }
    return instance->LookupCount(what, unitId, fallback);
}

// The letter selects the schedule that LookupSchedule reads. As with Stat and Count, a missing
// manager gives the caller's fallback.
bool CampaignManager::Schedule(char letter, const char* operation, int unitId, bool fallback) {
    if (!instance) {
        LogMissingInstance(kName, operation);
        return fallback;
    }
    return instance->LookupSchedule(letter, unitId, fallback);
}

// ---- Set-up, routing and saving --------------------------------------------------------------

bool CampaignManager::IsActive() { return instance && instance->isActive; }

void CampaignManager::SetActive(bool on) {
    if (!instance) return LogMissingInstance(kName, "SetActive");
    instance->isActive = on;
    Debug::Log(fmt::format("CampaignManager: campaign active {}", on));
}

std::shared_ptr<ConfigEntity> CampaignManager::GetModeSetting() {
    return instance ? instance->campaignModeEntry : nullptr;
}

namespace {

// A start that built no state: the campaign cannot be played in this mission.
void NoCampaignStarted(CampaignManager& m, int missionId) {
    // Called after every attempt to build a state, and does nothing when one exists. Otherwise the
    // campaign is switched off, and isActive stays false until something sets it again, so later
    // script calls are dropped by Script. The event is raised after the flag changes, so listeners
    // already see an inactive campaign.
    if (m.currentState) return;
    Debug::LogError(fmt::format("CampaignManager: no campaign state for mission {}; the campaign is off", missionId));
    m.isActive = false;
    m.onCampaignUnavailable.Invoke();
}

}  // namespace

void CampaignManager::StartMission(int missionId) {
    if (!instance) return LogMissingInstance(kName, "StartMission");
    CampaignManager& m = *instance;
    // The old state goes first, so a start that fails leaves no campaign rather than the previous
    // mission's one.
    m.currentState.reset();
    // kStoredMissionId asks for a restart: the id remembered from the last start or continue is
    // used instead. Any other id is remembered for the next restart, and this happens before the
    // active test, so it's remembered with the campaign off as well.
    if (missionId == kStoredMissionId) {
        missionId = storedMissionId;
        Debug::Log(fmt::format("CampaignManager: restarting mission {}", missionId));
    } else {
        storedMissionId = missionId;
        Debug::Log(fmt::format("CampaignManager: starting mission {}", missionId));
    }
    if (!m.isActive) return m.onCampaignUnavailable.Invoke();
    // The first mission always begins from the template and reads no file. Past the last mission
    // only extraMissionId loads the campaign; any other id there leaves the state empty, and
    // NoCampaignStarted then switches the campaign off. Every remaining id loads the normal slot.
    if (missionId == m.firstMissionId) {
        NewCampaign();
    } else if (missionId > m.lastMissionId) {
        if (missionId == m.extraMissionId) LoadSlot(missionId, false);
    } else {
        LoadSlot(missionId, false);
    }
    NoCampaignStarted(m, missionId);
}

void CampaignManager::LoadMissionSlot(int missionId) {
    Debug::Log(fmt::format("CampaignManager: continuing a saved game of mission {}", missionId));
    if (!instance) return LogMissingInstance(kName, "LoadMissionSlot");
    CampaignManager& m = *instance;
    m.currentState.reset();
    storedMissionId = missionId;
    Debug::Log(fmt::format("CampaignManager: mission {}, campaign active {}", missionId, m.isActive));
    if (!m.isActive) return m.onCampaignUnavailable.Invoke();
    // Continuing is limited to the range from first to last mission, both included, and prefers
    // the resume slot. Unlike StartMission, the first mission is loaded from the file here, and
    // extraMissionId gets no exception of its own.
    if (m.firstMissionId <= missionId && missionId <= m.lastMissionId) LoadSlot(missionId, true);
    NoCampaignStarted(m, missionId);
}

void CampaignManager::NewCampaign() {
    if (!instance) return LogMissingInstance(kName, "NewCampaign");
    instance->currentState = CreateStateFromTemplate();
    if (!instance->currentState) Debug::LogError("CampaignManager.NewCampaign: no campaign could be started");
}

std::optional<CampaignState> CampaignManager::CreateStateFromTemplate() {
    if (!instance) {
        LogMissingInstance(kName, "CreateStateFromTemplate");
        return std::nullopt;
    }
    const auto& database = instance->campaignDatabase;
    // An empty template is refused here because the code below takes the first unit as the
    // selection, and front() on an empty list is undefined.
    if (!database || database->templateState.units.empty()) {
        Debug::LogError("CampaignManager.CreateStateFromTemplate: the campaign database has no template units");
        return std::nullopt;
    }
    CampaignState state = CampaignState::FromTemplate(database->templateState);
    state.selectedUnit = state.units.front();
    // This is only the starting value; LoadSlot replaces it with the requested mission once the
    // saved data has been applied.
    state.currentMissionId = 1;
    return state;
}

namespace {

// The first soldier id that a slot places twice (in units and the pool together); none when
// every soldier is in one place.
std::optional<int> SoldierPlacedTwice(const CampaignSaveData& d) {
    // Units and recruit pool share one set, so a soldier who is both in a unit and in the pool is
    // caught as well. With units holding 4 and 7 and the pool holding 7, the third insert fails
    // and 7 is returned.
    std::set<int> seen;
    for (const UnitSave& u : d.units)
        for (const SoldierSave& s : u.soldiers)
            if (!seen.insert(s.id).second) return s.id;
    for (const SoldierSave& s : d.recruitPool)
        if (!seen.insert(s.id).second) return s.id;
    return std::nullopt;
}

// The campaign file's container as LoadSlot takes it: none when there is no file; a file that
// cannot be read, or whose data places a soldier twice, is moved aside (one error) and gives none.
std::optional<CampaignSaveFile> ReadCampaignFileForPlay() {
    const std::optional<std::string> path = SaveFiles::CampaignPath();
    if (!path) return std::nullopt;
    if (!engine::FileSystem::FileExists(*path)) {
        Debug::Log(fmt::format("CampaignManager.LoadSlot: no campaign file at {}", *path));
        return std::nullopt;
    }
    engine::Result<CampaignSaveFile> read = engine::ObjectSerializer::Read<CampaignSaveFile>(*path);
    std::string fault;
    if (!read) {
        fault = read.error();
    } else {
        // Each slot is checked by itself, since the same soldier normally appears in both the
        // normal and the resume slot. If both slots have a repeat, the message of the resume slot
        // replaces the first one.
        for (const auto* slot : {&read->normalSlot, &read->resumeSlot})
            if (*slot)
                if (const auto twice = SoldierPlacedTwice(**slot))
                    fault = fmt::format("{}: soldier {} is listed twice", *path, *twice);
    }
    // An empty fault text is the success signal. The read result is a local that's no longer
    // needed, so its content is moved out instead of copied.
    if (fault.empty()) return std::move(*read);
    // Moving the file away keeps its content for inspection and stops the next load from meeting
    // the same fault. If the move fails, the error text says why, and the caller still gets no
    // data.
    const engine::Result<std::string> aside = engine::FileSystem::MoveAside(*path);
    Debug::LogError(aside ? fmt::format("CampaignManager.LoadSlot: {}; the file is kept as {}", fault, *aside)
                          : fmt::format("CampaignManager.LoadSlot: {}; it cannot be kept aside ({})", fault,
                                        aside.error()));
    return std::nullopt;
}

}  // namespace

void CampaignManager::LoadSlot(int missionId, bool resumeSlot) {
    Debug::Log(fmt::format("CampaignManager: loading the campaign for mission {}", missionId));
    if (!instance) return LogMissingInstance(kName, "LoadSlot");
    // The template state is built first, so that the saved data has units to be applied to.
    // Without a template there's no state, and the load ends before the file is touched.
    NewCampaign();
    CampaignManager& m = *instance;
    if (!m.currentState) return;
    const std::optional<CampaignSaveFile> file = ReadCampaignFileForPlay();
    std::optional<CampaignSaveData> data;
    // The resume slot is taken only when it was asked for and has content; in every other case the
    // normal slot is used, which may be empty too. Empty data is still handed to ApplySaveData
    // below.
    if (file) {
        // An empty resume slot never means a fresh campaign over one in progress: slot 0 then.
        data = resumeSlot && file->resumeSlot ? file->resumeSlot : file->normalSlot;
        if (resumeSlot && !file->resumeSlot && file->normalSlot)
            Debug::Log("CampaignManager.LoadSlot: the resume slot is empty; slot 0 is loaded");
    }
    {
        // The block ends the scope right after the data is applied, so lookups made later log
        // unknown ids as errors again.
        const ApplyingFileScope applying(m);
        m.currentState->ApplySaveData(data);
    }
    // Set last on purpose: the mission being started takes precedence over whatever mission id the
    // applied slot brought along.
    m.currentState->currentMissionId = missionId;
}

void CampaignManager::RaiseUnavailable() {
    if (!instance) return LogMissingInstance(kName, "RaiseUnavailable");
    instance->onCampaignUnavailable.Invoke();
}

void CampaignManager::ClearState() {
    if (!instance) return LogMissingInstance(kName, "ClearState");
    instance->currentState.reset();
}

void CampaignManager::Save(bool resumeSlot) {
    Debug::Log(fmt::format("CampaignManager: saving the {} slot", resumeSlot ? "resume" : "normal"));
    if (!instance) return LogMissingInstance(kName, "Save");
    const CampaignManager& m = *instance;
    if (!m.currentState) {
        // A missing state is an error only if the campaign is active and flag 0 is set. Otherwise
        // it's an ordinary case, for example a save request outside the campaign, and gets a plain
        // log line.
        if (m.isActive && GameStateFlags::GetFlag0())
            Debug::LogError(fmt::format("{}.Save: no campaign state", kName));
        else
            Debug::Log(fmt::format("{}.Save: no campaign to save ({})", kName, m.isActive ? "active" : "inactive"));
        return;
    }
    SaveFiles::SaveCampaignFile<CampaignSaveFile>(m.currentState->ToSaveData(), resumeSlot);
}

void CampaignManager::SaveResumeSlot() {
    Debug::Log("CampaignManager: saving the running campaign mission");
    Save(true);
}

// Loads the file to answer, so this costs a file read on each call and isn't meant for per-frame
// use. GetSavedScore and IsSavedAtLastMission work the same way and look at the normal slot alone.
bool CampaignManager::HasCampaignFile() { return SaveFiles::LoadCampaignFile<CampaignSaveFile>().has_value(); }

int CampaignManager::GetSavedScore() {
    const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    return file && file->normalSlot ? file->normalSlot->score : 0;
}

bool CampaignManager::IsSavedAtLastMission() {
    if (!instance) return false;
    const int last = instance->lastMissionId;
    const auto file = SaveFiles::LoadCampaignFile<CampaignSaveFile>();
    return file && file->normalSlot && file->normalSlot->currentMissionId == last;
}

CampaignState* CampaignManager::GetState() {
    // The pointer leads into the instance's optional state. It becomes invalid when the state is
    // reset or replaced, as StartMission, LoadMissionSlot, NewCampaign and ClearState do, so
    // callers should fetch it again rather than store it.
    return instance && instance->currentState ? &*instance->currentState : nullptr;
}

void CampaignManager::Refresh() {
    if (!instance || !instance->currentState) return LogMissingInstance(kName, "Refresh");
    // Units are recalculated before the event, so that listeners reading them see the new values.
    instance->currentState->RecalculateUnits();
    instance->onCampaignChanged.Invoke();
}

bool CampaignManager::IsAwaitingNextDay() { return instance && instance->awaitingNextDay; }

bool CampaignManager::IsBeforeLastMission() {
    // Strictly before the last mission, while IsWithinCampaign below includes it. With a last
    // mission of 12, mission 12 gives false here and true there. Both need an active campaign with
    // a state.
    return IsActive() && instance->currentState && instance->currentState->currentMissionId < instance->lastMissionId;
}

bool CampaignManager::IsWithinCampaign() {
    return IsActive() && instance->currentState && instance->currentState->currentMissionId <= instance->lastMissionId;
}

int CampaignManager::GetCurrentMissionId() {
    // The campaign's own mission id takes precedence; the running mission's asset answers only
    // when no state exists. 0 is returned, with an error, when neither is there.
    if (instance && instance->currentState) return instance->currentState->currentMissionId;
    if (const auto mission = MissionManager::GetMissionAsset()) return mission->MissionId();
    Debug::LogError("CampaignManager.GetCurrentMissionId: no campaign state and no running mission");
    return 0;
}

void CampaignManager::SetCurrentMissionId(int id) {
    if (!currentState) return LogNoState("SetCurrentMissionId");
    currentState->currentMissionId = id;
}

int CampaignManager::GetScore() {
    if (!instance) {
        LogMissingInstance(kName, "GetScore");
        return 0;
    }
    if (!instance->currentState) {
        LogNoState("GetScore");
        return 0;
    }
    return instance->currentState->score;
}

int CampaignManager::GetPerkPoints() { return GetState() ? GetState()->perkPoints : 0; }

void CampaignManager::SetPerkPoints(int points) {
    if (CampaignState* state = GetState()) state->perkPoints = points;
}

int CampaignManager::GetMaxPerks() { return instance ? instance->maxPerks : 0; }

// Without a state the answer is true, so callers don't treat the screen as still unopened when
// there's no campaign.
bool CampaignManager::IsScreenOpened() { return GetState() ? GetState()->screenOpened : true; }

void CampaignManager::SetCampaignScreenOpen(bool open) {
    campaignScreenOpen = open;
    // Opening without a state records only campaignScreenOpen: there's no state to mark, and flag
    // 5 is left as it is. Closing goes past this test and passes false to SetFlag5 with or without
    // a state.
    if (open && !currentState) return;
    // screenOpened is never cleared here, so it tells whether the screen has been opened at any
    // time in this campaign, unlike campaignScreenOpen, which follows the current situation.
    if (open) currentState->screenOpened = true;
    GameStateFlags::SetFlag5(open);
}

bool CampaignManager::IsCampaignScreenOpen() { return instance && instance->campaignScreenOpen; }
bool CampaignManager::GetShowFallenSoldiers() { return instance && instance->showFallenSoldiers; }
bool CampaignManager::GetHoldAfterMission() { return instance && instance->holdAfterMission; }

void CampaignManager::SetHoldAfterMission(bool hold) {
    if (instance) instance->holdAfterMission = hold;
}

// The number in each name is the stat index given to LookupStat, and must stay in step with it.
// The argument d is the value the caller would use without a campaign, and for some indices it's
// also part of the result. Index 24 is an integer and has its own getter after this group.
float CampaignManager::GetUnitStat00(int id, float d) { return Stat(0, "GetUnitStat00", id, d); }
float CampaignManager::GetUnitStat01(int id, float d) { return Stat(1, "GetUnitStat01", id, d); }
float CampaignManager::GetUnitStat02(int id, float d) { return Stat(2, "GetUnitStat02", id, d); }
float CampaignManager::GetUnitStat03(int id, float d) { return Stat(3, "GetUnitStat03", id, d); }
float CampaignManager::GetUnitStat04(int id, float d) { return Stat(4, "GetUnitStat04", id, d); }
float CampaignManager::GetUnitStat05(int id, float d) { return Stat(5, "GetUnitStat05", id, d); }
float CampaignManager::GetUnitStat06(int id, float d) { return Stat(6, "GetUnitStat06", id, d); }
float CampaignManager::GetUnitStat07(int id, float d) { return Stat(7, "GetUnitStat07", id, d); }
float CampaignManager::GetUnitStat08(int id, float d) { return Stat(8, "GetUnitStat08", id, d); }
float CampaignManager::GetUnitStat09(int id, float d) { return Stat(9, "GetUnitStat09", id, d); }
float CampaignManager::GetUnitStat10(int id, float d) { return Stat(10, "GetUnitStat10", id, d); }
float CampaignManager::GetUnitStat11(int id, float d) { return Stat(11, "GetUnitStat11", id, d); }
float CampaignManager::GetUnitStat12(int id, float d) { return Stat(12, "GetUnitStat12", id, d); }
float CampaignManager::GetUnitStat13(int id, float d) { return Stat(13, "GetUnitStat13", id, d); }
float CampaignManager::GetUnitStat14(int id, float d) { return Stat(14, "GetUnitStat14", id, d); }
float CampaignManager::GetUnitStat15(int id, float d) { return Stat(15, "GetUnitStat15", id, d); }
float CampaignManager::GetUnitStat16(int id, float d) { return Stat(16, "GetUnitStat16", id, d); }
float CampaignManager::GetUnitStat17(int id, float d) { return Stat(17, "GetUnitStat17", id, d); }
float CampaignManager::GetUnitStat18(int id, float d) { return Stat(18, "GetUnitStat18", id, d); }
float CampaignManager::GetUnitStat19(int id, float d) { return Stat(19, "GetUnitStat19", id, d); }
float CampaignManager::GetUnitStat20(int id, float d) { return Stat(20, "GetUnitStat20", id, d); }
float CampaignManager::GetUnitStat21(int id, float d) { return Stat(21, "GetUnitStat21", id, d); }
float CampaignManager::GetUnitStat22(int id, float d) { return Stat(22, "GetUnitStat22", id, d); }
float CampaignManager::GetUnitStat23(int id, float d) { return Stat(23, "GetUnitStat23", id, d); }
float CampaignManager::GetUnitStat25(int id, float d) { return Stat(25, "GetUnitStat25", id, d); }
float CampaignManager::GetUnitStat27(int id, float d) { return Stat(27, "GetUnitStat27", id, d); }
float CampaignManager::GetUnitStat28(int id, float d) { return Stat(28, "GetUnitStat28", id, d); }

int CampaignManager::GetUnitStat24(int id, int d) {
    if (!instance) {
        LogMissingInstance(kName, "GetUnitStat24");
        return d;
    }
    // The integer fallback travels through float and is rounded back, which is exact for
    // magnitudes up to 16,777,216.
    return engine::Mathf::RoundToInt(instance->LookupStat(24, id, static_cast<float>(d)));
}

float CampaignManager::GetUnitOne(int id, float d) {
    if (!instance) {
        LogMissingInstance(kName, "GetUnitOne");
        return d;
    }
    return instance->LookupUnitOne(id, d);
}

// The four count getters differ only in the UnitCount they pass. LookupCount decides which of them
// can be answered without a live campaign.
int CampaignManager::GetUnitStrength(int id, int d) { return Count(UnitCount::Strength, "GetUnitStrength", id, d); }
int CampaignManager::GetUnitTargetSize(int id, int d) {
    return Count(UnitCount::TargetSize, "GetUnitTargetSize", id, d);
}
int CampaignManager::GetUnavailableSoldierCount(int id, int d) {
    return Count(UnitCount::UnavailableSoldiers, "GetUnavailableSoldierCount", id, d);
}
int CampaignManager::GetDeadSoldierCount(int id, int d) {
    return Count(UnitCount::DeadSoldiers, "GetDeadSoldierCount", id, d);
}

bool CampaignManager::IsUnitScheduledA(int id, bool d) { return Schedule('A', "IsUnitScheduledA", id, d); }
bool CampaignManager::IsUnitScheduledB(int id, bool d) { return Schedule('B', "IsUnitScheduledB", id, d); }
bool CampaignManager::IsUnitScheduledC(int id, bool d) { return Schedule('C', "IsUnitScheduledC", id, d); }

namespace {

// The live unit with that id; none without a state or unit (no log: the battle asks for every
// unit, campaign or not).
const QX_UnitSO* LiveUnit(const CampaignManager& m, int unitId) {
    // The pointer is borrowed from the state's unit list; it's good for immediate reads but
    // mustn't be kept across a state change.
    if (!m.currentState) return nullptr;
    for (const auto& u : m.currentState->units)
        if (u && u->id == unitId) return u.get();
    return nullptr;
}

}  // namespace

float CampaignManager::LookupStat(int stat, int unitId, float fallback) const {
    // No state, no such unit or no such stat all give the caller's value back untouched, so
    // battles outside the campaign run on the plain unit values.
    const QX_UnitSO* unit = LiveUnit(*this, unitId);
    if (!unit) return fallback;
    const CampaignStat* s = unit->stats.GetStat(stat);
    if (!s) return fallback;
    // The additive stats add the campaign bonus to the unit type's own value.
    const bool additive = stat == 1 || stat == 3 || stat == 4 || stat == 11 || stat == 20;
    // With a fallback of 10 and a bonus of 2, an additive stat gives 12. For every other stat the
    // fallback is ignored and the campaign's value is returned as it is, so moving an index
    // between the groups changes its meaning.
    return additive ? fallback + s->bonus : s->value;
}

float CampaignManager::LookupUnitOne(int unitId, float fallback) const {
    // Yields 1 for each unit in the live campaign, whatever its condition, and the caller's value
    // for the others.
    return LiveUnit(*this, unitId) ? 1.0f : fallback;
}

int CampaignManager::LookupCount(UnitCount what, int unitId, int fallback) const {
    const QX_UnitSO* unit = LiveUnit(*this, unitId);
    // Target size has a meaning before any campaign is running, so it may come from the database
    // template. Strength does the same only without a state, where the target size stands for a
    // unit at full numbers.
    if (what == UnitCount::TargetSize || (what == UnitCount::Strength && !currentState)) {
        if (unit) return unit->targetSize;
        // The template is consulted only when there's no state at all. If a campaign is live but
        // lacks the unit, the caller's fallback is returned, even when the template knows the
        // unit.
        if (!currentState && campaignDatabase)
            for (const auto& u : campaignDatabase->templateState.units)
                if (u && u->id == unitId) return u->targetSize;
        return fallback;
    }
    if (!unit) return fallback;
    // TargetSize has been answered above; its case is listed so that the switch names it, and it
    // would end at the fallback.
    switch (what) {
        case UnitCount::Strength: return unit->GetStrength();
        case UnitCount::UnavailableSoldiers: return unit->GetUnavailableCount();
        case UnitCount::DeadSoldiers: return unit->GetDeadCount();
        case UnitCount::TargetSize: break;
    }
    return fallback;
}

bool CampaignManager::LookupSchedule(char letter, int unitId, bool fallback) const {
    // Reads the unit library rather than the live units, so schedules are answered without a
    // campaign state. The first asset with the id decides.
    for (const auto& u : unitAssets) {
        if (!u || u->id != unitId) continue;
        // Every letter other than A and B is treated as C.
        return letter == 'A' ? u->IsScheduledA() : letter == 'B' ? u->IsScheduledB() : u->IsScheduledC();
    }
    return fallback;
}

bool CampaignManager::IsUnitWithoutFreeSoldier(int unitId) {
    if (!instance) {
        LogMissingInstance(kName, "IsUnitWithoutFreeSoldier");
        return false;
    }
    // The active test comes first because LookupWithoutFreeSoldier logs an error without a state,
    // which is a normal situation when the campaign is off.
    if (!instance->isActive) return false;
    return instance->LookupWithoutFreeSoldier(unitId);
}

float CampaignManager::GetAuraRadius() {
    if (!instance) {
        LogMissingInstance(kName, "GetAuraRadius");
        return 0.0f;
    }
    // The config entry overrides the instance's own auraRadius field, which is used only while no
    // entry is assigned.
    return instance->auraRadiusEntry ? instance->auraRadiusEntry->defaultFloat : instance->auraRadius;
}

namespace {
// Runs the action on the instance, or logs the given operation name and skips it. The action is
// called before this returns, so the lambdas below can capture their arguments by reference.
template <class F>
void WithInstance(const char* operation, F&& f) {
    if (!CampaignManager::instance) return LogMissingInstance("CampaignManager", operation);
    f(*CampaignManager::instance);
}
}  // namespace

void CampaignManager::WoundSoldier(int id) {
    // These calls go straight to ApplySoldierEvent instead of through Script, so isActive isn't
    // tested on the way. The single forms pass a count of 1 with Wound or Kill, while the forms
    // with n use WoundMember or KillMember; the events aren't interchangeable.
    WithInstance("WoundSoldier", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::Wound, id, 1); });
}
void CampaignManager::KillSoldier(int id) {
    WithInstance("KillSoldier", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::Kill, id, 1); });
}
void CampaignManager::WoundSoldiers(int id, int n) {
    WithInstance("WoundSoldiers", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::WoundMember, id, n); });
}
void CampaignManager::KillSoldiers(int id, int n) {
    WithInstance("KillSoldiers", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::KillMember, id, n); });
}
void CampaignManager::PromoteRandomSoldier(int id) {
    WithInstance("PromoteRandomSoldier", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::Promote, id, 1); });
}
void CampaignManager::AwardUnitPointsFixed(int id) {
    WithInstance("AwardUnitPointsFixed", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::HitPoints, id, 1); });
}

bool CampaignManager::LookupWithoutFreeSoldier(int unitId) const {
    if (!currentState) {
        LogNoState("IsUnitWithoutFreeSoldier");
        return false;
    }
    const QX_UnitSO* unit = LiveUnit(*this, unitId);
    // An unknown unit gives false, the same answer as a unit that still has a free soldier.
    return unit && unit->IsWithoutFreeSoldier();
}

const char* CampaignManager::OperationName(CampaignCall::Operation operation) {
    using Op = CampaignCall::Operation;
    // The names are used for log texts. Leaving out a default label lets the compiler warn when an
    // enumerator is added without a name here; a value outside the enum falls through to the
    // question mark.
    switch (operation) {
        case Op::AddMessageRecord: return "AddMessageRecord";
        case Op::UnlockGlossaryEntry: return "UnlockGlossaryEntry";
        case Op::AddSoldierTrait: return "AddSoldierTrait";
        case Op::AddUnitTrait: return "AddUnitTrait";
        case Op::RemoveSoldierTrait: return "RemoveSoldierTrait";
        case Op::ClearUnitTraits: return "ClearUnitTraits";
        case Op::MarkUnitDeployed: return "MarkUnitDeployed";
        case Op::MarkUnitLost: return "MarkUnitLost";
        case Op::AwardUnitPoints: return "AwardUnitPoints";
        case Op::AwardPointsAndReinforce: return "AwardPointsAndReinforce";
        case Op::ApplyRandomSoldierStatus: return "ApplyRandomSoldierStatus";
        case Op::RollRandomSoldierStatus: return "RollRandomSoldierStatus";
    }
    return "?";
}

void CampaignManager::Script(const CampaignCall& call) {
    // The missing-instance message carries the name of the requested operation, so the log shows
    // which call was lost rather than just Script. An inactive campaign drops the call silently,
    // since missions issue these calls with or without one.
    if (!instance) return LogMissingInstance(kName, OperationName(call.operation));
    if (!instance->isActive) return;
    instance->ApplyCampaignCall(call);
}

void CampaignManager::AddMessageRecord(int kind, const std::string& text, const std::string& secondText) {
    // The named initialisers in this and the following calls must keep the order in which
    // CampaignCall declares its members, or the code won't compile. Members that aren't named take
    // their defaults.
    Script({.operation = CampaignCall::Operation::AddMessageRecord, .kind = kind, .text = text, .secondText = secondText});
}

void CampaignManager::OnRadioMessage(const RadioMessage& message, const std::optional<std::string>& text,
                                     const std::optional<std::string>& timeText) {
    // Repeats the tests that Script makes, so the log names this function and an inactive campaign
    // skips the text work.
    if (!instance) return LogMissingInstance(kName, "OnRadioMessage");
    if (!instance->isActive) return;
    // Translates the message kind into the record's number: second-form dialogue gives 3, dialogue
    // 2 and everything else 4. These numbers are separate from the journal kinds in KindName.
    const int kind = message.kind == MessageKind::DialogueSecondForm ? 3 : message.kind == MessageKind::Dialogue ? 2 : 4;
    AddMessageRecord(kind, text.value_or(std::string()), timeText.value_or(std::string()));
}

void CampaignManager::UnlockGlossaryEntry(const QX_GlosarySO& entry) {
    // Like the other wrappers here, it passes the id and not the object, so whoever handles the
    // call has to look the entry up again.
    Script({.operation = CampaignCall::Operation::UnlockGlossaryEntry, .entryId = entry.id});
}

void CampaignManager::AddSoldierTrait(const QX_PerkSO& trait, const QX_SoldierSO& soldier, bool log) {
    Script({.operation = CampaignCall::Operation::AddSoldierTrait,
            .soldierId = soldier.id,
            .traitId = trait.id,
            .flag = log});
}

void CampaignManager::AddUnitTrait(const QX_PerkSO& trait, const QX_UnitSO& unit, bool log) {
    Script({.operation = CampaignCall::Operation::AddUnitTrait, .unitId = unit.id, .traitId = trait.id, .flag = log});
}

void CampaignManager::RemoveSoldierTrait(const QX_PerkSO& trait, const QX_SoldierSO& soldier, bool log) {
    Script({.operation = CampaignCall::Operation::RemoveSoldierTrait,
            .soldierId = soldier.id,
            .traitId = trait.id,
            .flag = log});
}

void CampaignManager::ClearUnitTraits(int unitId) {
    Script({.operation = CampaignCall::Operation::ClearUnitTraits, .unitId = unitId});
}

void CampaignManager::MarkUnitDeployed(int unitId) {
    Script({.operation = CampaignCall::Operation::MarkUnitDeployed, .unitId = unitId});
}

void CampaignManager::MarkUnitLost(int unitId, bool casualties) {
    Script({.operation = CampaignCall::Operation::MarkUnitLost, .unitId = unitId, .flag = casualties});
}

void CampaignManager::AwardUnitPoints(const IntPair& award) {
    // The pair holds the unit id first and the points second; swapping them would still compile.
    Script({.operation = CampaignCall::Operation::AwardUnitPoints, .unitId = award.first, .points = award.second});
}

void CampaignManager::AwardPointsAndReinforce(int awardedId, int unitId, int count) {
    // The parameter names and the fields cross over: awardedId goes into unitId, and the parameter
    // unitId goes into secondUnitId. Keep this in mind when changing either side.
    Script({.operation = CampaignCall::Operation::AwardPointsAndReinforce,
            .unitId = awardedId,
            .secondUnitId = unitId,
            .count = count});
}

void CampaignManager::ApplyRandomSoldierStatus(int unitId) {
    Script({.operation = CampaignCall::Operation::ApplyRandomSoldierStatus, .unitId = unitId});
}

void CampaignManager::RollRandomSoldierStatus(UnitController& unit) {
    const QX_UniversalStatsSO* view = unit.GetStats();
    // A unit without stats is sent as id 0 instead of being dropped here, so the handler decides
    // what an unknown unit means.
    Script({.operation = CampaignCall::Operation::RollRandomSoldierStatus, .unitId = view ? view->unitId : 0});
}

// ---- Lookups, pools and journal lines ---------------------------------------------------------

namespace {

const char* KindName(int kind) {
    // Used only for the log text of AddJournalEntry. The numbers are journal kinds: 2 is a
    // glossary entry here, while OnRadioMessage uses 2 for dialogue.
    switch (kind) {
        case 0: return "Intro";
        case 1: return "UnitLevel";
        case 2: return "GlossaryEntry";
        case 3: return "TraitGained";
        case 4: return "UnitDeployed";
        case 5: return "RankPromotion";
        default: return "Unknown";
    }
}

// The instance with a live state, or none after the error that says which is missing.
CampaignManager* WithState(const char* operation) {
    // The instance is tested before its state, so the log separates a missing manager from a
    // missing campaign. Callers only need to test the returned pointer for null and shouldn't log
    // the same failure again.
    if (!CampaignManager::instance) {
        LogMissingInstance(kName, operation);
        return nullptr;
    }
    if (!CampaignManager::instance->currentState) {
        LogNoState(operation);
        return nullptr;
    }
    return CampaignManager::instance.get();
}

CampaignManager* WithInstanceOnly(const char* operation) {
    // For lookups in the asset lists, which need no running campaign. Null is returned after the
    // log line.
    if (!CampaignManager::instance) LogMissingInstance(kName, operation);
    return CampaignManager::instance.get();
}

}  // namespace

void CampaignManager::AddJournalEntry(int kind, std::shared_ptr<QX_UnitSO> unit, std::shared_ptr<QX_GlosarySO> entry,
                                      std::shared_ptr<QX_PerkSO> trait, std::shared_ptr<QX_SoldierSO> soldier,
                                      std::shared_ptr<QX_EventSO> event, std::shared_ptr<QX_RankSO> oldRank,
                                      std::shared_ptr<QX_RankSO> newRank) {
    Debug::Log(fmt::format("CampaignManager: journal line {}", KindName(kind)));
    if (!instance) return LogMissingInstance(kName, "AddJournalEntry");
    // Tested before a number is drawn, so that a rejected line doesn't reach NextJournalNumber and
    // log a second error.
    if (!instance->currentState)
        return Debug::LogError("CampaignManager.AddJournalEntry: no campaign state to add a journal line to");
    CampaignLogEntry line;
    line.entryNumber = NextJournalNumber();
    // A caller's own event takes precedence; otherwise the first library event of that kind is
    // used. If there's none, the lookup logs an error and the line is still added without an
    // event.
    line.event = event ? std::move(event) : FindJournalEventByKind(kind);
    line.unit = std::move(unit);
    line.glossaryEntry = std::move(entry);
    line.trait = std::move(trait);
    line.soldier = std::move(soldier);
    line.oldRank = std::move(oldRank);
    line.newRank = std::move(newRank);
    instance->currentState->journal.push_back(std::move(line));
}

int CampaignManager::NextJournalNumber() {
    CampaignManager* m = WithState("NextJournalNumber");
    // The counter holds the last number given out and is raised first, so a counter of 0 yields 1
    // as the first number. 0 is returned only for a missing manager or state, assuming the counter
    // never goes negative.
    return m ? ++m->currentState->journalCounter : 0;
}

int CampaignManager::NextSoldierId() {
    CampaignManager* m = WithState("NextSoldierId");
    // Works like NextJournalNumber with its own counter. Starting at 1 matters here, because 0
    // means no soldier in FindSoldier and in journal records.
    return m ? ++m->currentState->soldierCounter : 0;
}

std::shared_ptr<QX_UnitSO> CampaignManager::FindUnit(int id) {
    CampaignManager* m = WithState("FindUnit");
    // The Info level makes a miss silent, so callers can use this to test whether a unit is in the
    // campaign.
    return m ? FindById(m->currentState->units, id, "FindUnit", "unit", LogLevel::Info) : nullptr;
}

std::shared_ptr<QX_UnitSO> CampaignManager::FindUnitOfSoldier(const QX_SoldierSO& soldier) {
    CampaignManager* m = WithState("FindUnitOfSoldier");
    if (!m) return nullptr;
    // The search goes by the soldier's id, not by object identity, so a copy with the same id
    // finds the same unit.
    if (auto unit = m->currentState->FindUnitOfSoldier(soldier.id)) return unit;
    LogNotFound("FindUnitOfSoldier", "unit holding soldier", soldier.id, LogLevel::Error);
    return nullptr;
}

std::shared_ptr<QX_SoldierSO> CampaignManager::FindSoldier(int id) {
    CampaignManager* m = WithState("FindSoldier");
    // Id 0 stands for no soldier and returns quietly, but a missing manager or state is logged
    // first, even for 0.
    if (!m || id == 0) return nullptr;
    if (auto soldier = m->currentState->FindSoldier(id)) return soldier;
    LogNotFound("FindSoldier", "soldier", id, LogLevel::Error);
    return nullptr;
}

std::shared_ptr<QX_UnitSO> CampaignManager::FindUnitAsset(int id) {
    CampaignManager* m = WithInstanceOnly("FindUnitAsset");
    // 666 is how a journal record says "no unit".
    if (!m || id == kNoUnitInJournal) return nullptr;
    // A missing unit asset is only a warning, while glossary entries, traits and ranks below log
    // an error.
    return FindById(m->unitAssets, id, "FindUnitAsset", "unit asset", LogLevel::Warning);
}

std::shared_ptr<QX_GlosarySO> CampaignManager::FindGlossaryAsset(int id) {
    CampaignManager* m = WithInstanceOnly("FindGlossaryAsset");
    // Id 0 is the saved form of no entry, matching what ToSave writes for an empty reference.
    // FindTraitAsset follows the same rule.
    if (!m || id == 0) return nullptr;
    return FindById(m->glossaryAssets, id, "FindGlossaryAsset", "glossary entry", LogLevel::Error);
}

std::shared_ptr<QX_PerkSO> CampaignManager::FindTraitAsset(int id) {
    CampaignManager* m = WithInstanceOnly("FindTraitAsset");
    if (!m || id == 0) return nullptr;
    return FindById(m->traitAssets, id, "FindTraitAsset", "trait", LogLevel::Error);
}

std::vector<std::shared_ptr<QX_PerkSO>> CampaignManager::GetTraitAssets() {
    CampaignManager* m = WithInstanceOnly("GetTraitAssets");
    // Returns a copy of the list, so a caller may reorder or filter it freely, but the traits
    // inside are the shared library objects.
    return m ? m->traitAssets : std::vector<std::shared_ptr<QX_PerkSO>>{};
}

std::shared_ptr<QX_RankSO> CampaignManager::FindRank(int id) {
    CampaignManager* m = WithInstanceOnly("FindRank");
    // Id 0 isn't special here and logs an error unless a rank has it, so callers with an optional
    // rank must test for 0 themselves, as the journal line does.
    return m ? FindById(m->rankAssets, id, "FindRank", "rank", LogLevel::Error) : nullptr;
}

std::shared_ptr<QX_SoldierPortraitSO> CampaignManager::FindPortrait(int id) {
    CampaignManager* m = WithInstanceOnly("FindPortrait");
    // Id 0 is still searched for, but a miss is silent; any other unknown id is an error.
    return m ? FindById(m->portraits, id, "FindPortrait", "portrait", id == 0 ? LogLevel::Info : LogLevel::Error)
             : nullptr;
}

std::shared_ptr<QX_EventSO> CampaignManager::FindJournalEvent(int id) {
    CampaignManager* m = WithInstanceOnly("FindJournalEvent");
    return m ? FindById(m->journalEvents, id, "FindJournalEvent", "journal event", LogLevel::Error) : nullptr;
}

std::shared_ptr<QX_EventSO> CampaignManager::FindJournalEventByKind(int kind) {
    CampaignManager* m = WithInstanceOnly("FindJournalEventByKind");
    if (!m) return nullptr;
    // Several events may share a kind, and the first in the list is taken, so the order of
    // journalEvents decides which text and picture a line gets.
    for (const auto& e : m->journalEvents)
        if (e && e->kind == kind) return e;
    LogNotFound("FindJournalEventByKind", "journal event of kind", kind, LogLevel::Error);
    return nullptr;
}

namespace {

int IndexIn(const std::vector<std::shared_ptr<TextObject>>& pool, const std::shared_ptr<TextObject>& name,
            const char* operation) {
    // Compares pointers, not texts: two text objects with the same wording are different names
    // here. A null name is refused even if the pool contains an empty place.
    const auto it = std::find(pool.begin(), pool.end(), name);
    if (name && it != pool.end()) return static_cast<int>(it - pool.begin());
    Debug::LogError(fmt::format("{}.{}: '{}' is not in the name pool", kName, operation, TextOf(name)));
    return -1;
}

std::shared_ptr<TextObject> NameAt(const std::vector<std::shared_ptr<TextObject>>& pool, int index,
                                   const char* operation) {
    // The index is a position in the pool, the counterpart of IndexIn. Inserting or reordering
    // names therefore changes what an index already handed out refers to. An index of -1, which
    // IndexIn gives for an unknown name, ends in the error below.
    if (index >= 0 && index < static_cast<int>(pool.size())) return pool[static_cast<std::size_t>(index)];
    LogNotFound(operation, "name at position", index, LogLevel::Error);
    return nullptr;
}

}  // namespace

int CampaignManager::GetFirstNameIndex(const std::shared_ptr<TextObject>& name) {
    CampaignManager* m = WithInstanceOnly("GetFirstNameIndex");
    // First and last names are separate pools, so an index from one has no meaning in the other.
    return m ? IndexIn(m->firstNames, name, "GetFirstNameIndex") : -1;
}

std::shared_ptr<TextObject> CampaignManager::GetFirstName(int index) {
    CampaignManager* m = WithInstanceOnly("GetFirstName");
    return m ? NameAt(m->firstNames, index, "GetFirstName") : nullptr;
}

int CampaignManager::GetLastNameIndex(const std::shared_ptr<TextObject>& name) {
    CampaignManager* m = WithInstanceOnly("GetLastNameIndex");
    return m ? IndexIn(m->lastNames, name, "GetLastNameIndex") : -1;
}

std::shared_ptr<TextObject> CampaignManager::GetLastName(int index) {
    CampaignManager* m = WithInstanceOnly("GetLastName");
    return m ? NameAt(m->lastNames, index, "GetLastName") : nullptr;
}

std::shared_ptr<QX_SoldierPortraitSO> CampaignManager::PickRandomPortrait() {
    CampaignManager* m = WithInstanceOnly("PickRandomPortrait");
    if (!m) return nullptr;
    const int count = static_cast<int>(m->portraits.size());
    // A pick start at or past the end has nothing to pick from: the default portrait.
    if (m->portraitPickStart >= count) return m->defaultPortrait;
    // Portraits before portraitPickStart are kept out of the draw. The upper bound is exclusive:
    // with 5 portraits and a start of 2, the index is 2, 3 or 4. A negative start counts as 0.
    return m->portraits[static_cast<std::size_t>(m->random->Range(std::max(0, m->portraitPickStart), count))];
}

bool CampaignManager::IsDefaultPortrait(const std::shared_ptr<QX_SoldierPortraitSO>& portrait) {
    CampaignManager* m = WithInstanceOnly("IsDefaultPortrait");
    // Compares object identity, so a different portrait with the same layers isn't the default.
    return m && portrait == m->defaultPortrait;
}

std::string CampaignManager::GetSoldierName(const QX_SoldierSO& soldier, bool withNickname) {
    // The nickname goes between the names in single quotes, giving First 'Nick' Last, and is left
    // out with its quotes when it's empty or not wanted.
    std::string name = TextOf(soldier.firstName) + " ";
    if (withNickname && !soldier.nickname.empty()) name += "'" + soldier.nickname + "' ";
    return name + TextOf(soldier.lastName);
}

namespace {

std::string PersonName(const std::string& head, const std::shared_ptr<TextObject>& first, const std::string& custom,
                       const std::shared_ptr<TextObject>& last) {
    std::string name;
    // Empty parts are skipped and a space is added only between parts, so missing pieces leave no
    // double or leading spaces. The custom name is quoted only when it has content, as the quotes
    // alone would make the part count as filled.
    for (const std::string& part : {head, TextOf(first), custom.empty() ? custom : "'" + custom + "'", TextOf(last)}) {
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}

}  // namespace

std::string CampaignManager::GetUnitDisplayName(const QX_UnitSO& unit, bool withCustomName) {
    // An unwanted custom name is turned into an empty one, so both branches below need to handle
    // just one case.
    const std::string custom = withCustomName ? unit.customName : std::string();
    // A unit without a person's name goes by its title.
    if (!unit.firstName && !unit.lastName)
        return custom.empty() ? TextOf(unit.title) : TextOf(unit.title) + " '" + custom + "'";
    // The rank's short title leads, followed by first name, quoted custom name and last name, for
    // example Rank First 'Custom' Last. A unit without a rank starts with the name.
    return PersonName(unit.rank ? TextOf(unit.rank->shortTitle) : std::string(), unit.firstName, custom, unit.lastName);
}

std::string CampaignManager::GetGlossaryDisplayName(const QX_GlosarySO& entry, bool withCustomName) {
    return PersonName({}, entry.firstName, withCustomName ? entry.customName : std::string(), entry.lastName);
}

std::vector<std::shared_ptr<QX_UnitSO>> CampaignManager::GetDeployedUnits() {
    std::vector<std::shared_ptr<QX_UnitSO>> units;
    // The result shares the live units with the state, so changes made through it affect the
    // campaign. Without a state the list is empty.
    if (CampaignManager* m = WithState("GetDeployedUnits"))
        for (const auto& u : m->currentState->units)
            if (u && u->isDeployed && !u->isLost) units.push_back(u);
    return units;
}

std::vector<std::shared_ptr<QX_UnitSO>> CampaignManager::GetTransferTargets(const QX_SoldierSO& soldier) {
    std::vector<std::shared_ptr<QX_UnitSO>> targets;
    CampaignManager* m = WithState("GetTransferTargets");
    if (!m) return targets;
    // A soldier whom no unit holds has no targets: the lookup logs the error, and the empty list
    // is returned.
    const std::shared_ptr<QX_UnitSO> own = FindUnitOfSoldier(soldier);
    if (!own) return targets;
    // A target must be another unit that's deployed, not lost, compatible by tags and short of
    // soldiers. The strength test keeps a transfer from being offered to a full unit.
    for (const auto& u : m->currentState->units)
        if (u && u != own && u->isDeployed && !u->isLost && AreUnitsCompatible(*own, *u) && u->IsUnderStrength())
            targets.push_back(u);
    return targets;
}

bool CampaignManager::AreUnitsCompatible(const QX_UnitSO& a, const QX_UnitSO& b) {
    // With equal sizes and no tag repeated within a unit, the number of matches equals the size
    // exactly when both hold the same tags in any order. Tags 1, 2 against 2, 1 give two matches
    // and fit; 1, 2 against 1, 3 give one and don't. Two units without tags are compatible.
    if (a.perkTags.size() != b.perkTags.size()) return false;
    std::size_t pairs = 0;
    for (const int x : a.perkTags) pairs += static_cast<std::size_t>(std::count(b.perkTags.begin(), b.perkTags.end(), x));
    return pairs == a.perkTags.size();
}

bool CampaignManager::CanPayStatusCost() {
    CampaignManager* m = WithState("CanPayStatusCost");
    if (!m) return false;
    const auto& unit = m->currentState->selectedUnit;
    if (!unit) {
        Debug::LogError("CampaignManager.CanPayStatusCost: no unit is selected");
        return false;
    }
    // The cost is measured against the points gained within the current level, not the unit's
    // whole total, so paying isn't offered when it would eat into the level itself. An exact match
    // is enough.
    return DefaultFloat(m->paidStatusCost) <= static_cast<float>(unit->GetPointsIntoLevel());
}

void CampaignManager::PayStatusCost(bool refund) {
    CampaignManager* m = WithState("PayStatusCost");
    if (!m) return;
    const auto& unit = m->currentState->selectedUnit;
    if (!unit) return Debug::LogError("CampaignManager.PayStatusCost: no unit is selected");
    // Nothing here tests whether the unit can afford it, so ask CanPayStatusCost first. Payment
    // and refund use the same entry and the currently selected unit: a cost of 25 adds -25 or 25
    // points. A refund must come before the selection changes, or another unit receives it.
    const float cost = DefaultFloat(m->paidStatusCost);
    unit->AddPoints(engine::Mathf::RoundToInt(refund ? cost : -cost));
}

float CampaignManager::RandomValue() {
    CampaignManager* m = WithInstanceOnly("RandomValue");
    // The rolls in this group draw from the manager's own random source, so adding or removing a
    // draw shifts the results of the later ones.
    return m ? m->random->Value() : 0.0f;
}

int CampaignManager::RandomRange(int min, int max) {
    CampaignManager* m = WithInstanceOnly("RandomRange");
    return m ? m->random->Range(min, max) : min;
}

bool CampaignManager::RollChance(float bonus) {
    CampaignManager* m = WithInstanceOnly("RollChance");
    // The bonus lowers the bar from one half: with 0.2 the draw must reach 0.3, about a 70 percent
    // chance. From 0.5 upward it always succeeds, and a negative bonus makes success rarer.
    // Without a manager the roll fails.
    return m && m->random->Range(0.0f, 1.0f) >= 0.5f - bonus;
}

// Relies on RandomRange leaving out its upper bound: the draw is 0 or 1, which becomes -1 or 1.
// Without a manager RandomRange returns its minimum, so the sign is -1.
int CampaignManager::RandomSign() { return RandomRange(0, 2) * 2 - 1; }

bool CampaignManager::RollWoundKind() {
    CampaignManager* m = WithInstanceOnly("RollWoundKind");
    return m && m->random->Range(0.0f, 1.0f) < DefaultFloat(m->woundKindChance);
}

std::vector<std::shared_ptr<QX_UnitSO>> CampaignManager::CloneUnits(const std::vector<std::shared_ptr<QX_UnitSO>>& units) {
    // Null elements are dropped instead of copied, so the result can be shorter than the input and
    // positions may shift. CloneSoldiers and CloneGlossary do the same; match copies to originals
    // by id, not by index.
    std::vector<std::shared_ptr<QX_UnitSO>> copies;
    copies.reserve(units.size());
    for (const auto& u : units)
        if (u) copies.push_back(u->Clone());
    return copies;
}

std::vector<std::shared_ptr<QX_SoldierSO>> CampaignManager::CloneSoldiers(
    const std::vector<std::shared_ptr<QX_SoldierSO>>& soldiers) {
    std::vector<std::shared_ptr<QX_SoldierSO>> copies;
    copies.reserve(soldiers.size());
    for (const auto& s : soldiers)
        if (s) copies.push_back(s->Clone());
    return copies;
}

std::vector<std::shared_ptr<QX_GlosarySO>> CampaignManager::CloneGlossary(
    const std::vector<std::shared_ptr<QX_GlosarySO>>& entries) {
    std::vector<std::shared_ptr<QX_GlosarySO>> copies;
    copies.reserve(entries.size());
    for (const auto& e : entries)
        if (e) copies.push_back(e->Clone());
    return copies;
}

std::vector<CampaignLogEntry> CampaignManager::CloneJournal(const std::vector<CampaignLogEntry>& journal) {
    // Copies the lines, but each line's references are shared pointers, so the copied journal
    // still points to the same units, soldiers and assets as the original.
    return journal;
}

// ---- Levels ----------------------------------------------------------------------------------

namespace {

// Replaces a threshold that the unit doesn't have, so that running past the table asks for many
// more points instead of granting levels for free.
constexpr int kMissingThreshold = 10000;

int ThresholdAt(const QX_UnitSO& unit, int index) {
    // Covers both a unit without a threshold list and an index outside it; either way the warning
    // names the unit and the index.
    const std::vector<int>* t = unit.levelThresholds ? &unit.levelThresholds->thresholds : nullptr;
    if (t && index >= 0 && index < static_cast<int>(t->size())) return (*t)[static_cast<std::size_t>(index)];
    Debug::LogWarning(fmt::format("CampaignManager: unit {} has no level threshold {}", unit.id, index));
    return kMissingThreshold;
}

}  // namespace

int CampaignManager::GetLevelPointsTotal(int level, const QX_UnitSO& unit) {
    if (level < 0) return 0;
    // Thresholds are steps, not running totals, so reaching a level costs the sum of all steps up
    // to it. With steps 0, 100 and 150, level 1 needs 100 points and level 2 needs 250. The sum is
    // kept in a wider type and capped at the largest int, so large tables can't overflow.
    long long total = 0;
    for (int i = 0; i <= level; ++i) total += ThresholdAt(unit, i);
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

bool CampaignManager::IsNextLevelReached(int points, int level, const QX_UnitSO& unit) {
    // With steps 0, 100 and 150, a unit at level 1 is ready for level 2 at 250 points. Past the
    // table's end, the replacement threshold is part of the sum.
    return points >= GetLevelPointsTotal(level + 1, unit);
}

int CampaignManager::GetPointsIntoLevel(int points, int level, const QX_UnitSO& unit) {
    // In the same example, 180 points at level 1 are 80 into the level, out of a span of 150 from
    // GetNextLevelSpan. The result is negative when the points lie below the level's own total.
    return points - GetLevelPointsTotal(level, unit);
}

int CampaignManager::GetNextLevelSpan(int level, const QX_UnitSO& unit) { return ThresholdAt(unit, level + 1); }

// ---- The soldier's own perk ------------------------------------------------------------------

void CampaignManager::AwardSoldierPerk(QX_SoldierSO& soldier) {
    CampaignManager* m = WithState("AwardSoldierPerk");
    if (!m) return;
    // Uses the state's search directly, so a soldier without a unit causes no error here; such a
    // soldier can only get perks that are open to everyone.
    const std::shared_ptr<QX_UnitSO> unit = m->currentState->FindUnitOfSoldier(soldier.id);
    const auto tagMatches = [&](const QX_PerkSO& perk) {
        // A perk without tags, or with tag 0 among them, fits every soldier. Otherwise one tag
        // shared with the soldier's unit is enough.
        if (perk.tags.empty()) return true;
        return std::any_of(perk.tags.begin(), perk.tags.end(), [&](int tag) {
            return tag == 0 || (unit && std::find(unit->perkTags.begin(), unit->perkTags.end(), tag) != unit->perkTags.end());
        });
    };
    std::vector<std::shared_ptr<QX_PerkSO>> candidates;
    int total = 0;
    for (const auto& t : m->traitAssets) {
        // Weights of 0 or less are left out, which keeps the total positive whenever there's a
        // candidate and gives each of them a real chance. Traits the soldier already holds are
        // skipped, so no perk is awarded twice.
        if (!t || !t->countsAsPerk || t->isHidden || t->weight <= 0 || soldier.HoldsTrait(*t) || !tagMatches(*t)) continue;
        candidates.push_back(t);
        total += t->weight;
    }
    if (candidates.empty()) {
        Debug::Log(fmt::format("CampaignManager: no perk fits {}", GetSoldierName(soldier, false)));
        return;
    }
    // Weighted draw: the number walks through the candidates, losing each weight it passes. With
    // weights 3 and 1 the draw is 0 to 3; 0, 1 and 2 pick the first, while 3 becomes 0 and picks
    // the second. The total must come from exactly these candidates, or the walk could end without
    // a pick.
    int draw = m->random->Range(0, total);
    for (const auto& t : candidates) {
        if (draw < t->weight) {
            soldier.AddTrait(t, true);
            return;
        }
        draw -= t->weight;
    }
}

void CampaignManager::AddToRecruitPool(std::shared_ptr<QX_SoldierSO> soldier) {
    // A null soldier is ignored without a log line, which keeps empty places out of the pool; a
    // missing state is logged.
    if (CampaignManager* m = WithState("AddToRecruitPool"))
        if (soldier) m->currentState->recruitPool.push_back(std::move(soldier));
}

// ---- Tuning ----------------------------------------------------------------------------------

#define CAMPAIGN_STATUS_GETTER(Getter, field)                                 \
    std::shared_ptr<QX_PerkSO> CampaignManager::Getter() {                    \
        CampaignManager* m = WithInstanceOnly(#Getter);                       \
        return m ? m->field : nullptr;                                        \
    }
// Each line defines one getter, and the getter's own name is turned into text for the
// missing-instance log. The result is null without a manager or when the field isn't assigned, so
// callers have to test it, as the journal's GetIcon does.
CAMPAIGN_STATUS_GETTER(GetWoundStatus, woundStatus)
CAMPAIGN_STATUS_GETTER(GetSevereWoundStatus, severeWoundStatus)
CAMPAIGN_STATUS_GETTER(GetDeathStatus, deathStatus)
CAMPAIGN_STATUS_GETTER(GetExtraStatusA, extraStatusA)
CAMPAIGN_STATUS_GETTER(GetExtraStatusB, extraStatusB)
CAMPAIGN_STATUS_GETTER(GetCareStatus, careStatus)
CAMPAIGN_STATUS_GETTER(GetCareRequestStatus, careRequestStatus)
CAMPAIGN_STATUS_GETTER(GetOrderStatus, orderStatus)
CAMPAIGN_STATUS_GETTER(GetDischargeStatus, dischargeStatus)
CAMPAIGN_STATUS_GETTER(GetCourseStatus, courseStatus)
CAMPAIGN_STATUS_GETTER(GetOrderEndStatus, orderEndStatus)
CAMPAIGN_STATUS_GETTER(GetEventStatus, eventStatus)
CAMPAIGN_STATUS_GETTER(GetLowConditionStatus, lowConditionStatus)
CAMPAIGN_STATUS_GETTER(GetSicknessStatus, sicknessStatus)
CAMPAIGN_STATUS_GETTER(GetSevereSicknessStatus, severeSicknessStatus)
CAMPAIGN_STATUS_GETTER(GetSicknessCareStatus, sicknessCareStatus)
CAMPAIGN_STATUS_GETTER(GetBattleCareStatus, battleCareStatus)
CAMPAIGN_STATUS_GETTER(GetBattleStatus, battleStatus)
CAMPAIGN_STATUS_GETTER(GetRecruitRank, recruitRank)
CAMPAIGN_STATUS_GETTER(GetSurplusStatus, surplusStatus)
#undef CAMPAIGN_STATUS_GETTER

std::vector<std::shared_ptr<QX_PerkSO>> CampaignManager::GetLevelTraits() {
    // The list is copied, but the traits in it are shared with the library.
    CampaignManager* m = WithInstanceOnly("GetLevelTraits");
    return m ? m->levelTraits : std::vector<std::shared_ptr<QX_PerkSO>>{};
}

// A missing manager is logged and gives the fallback, while an unassigned entry gives the fallback
// silently.
#define CAMPAIGN_TUNING_GETTER(Getter, field, fallback)                       \
    float CampaignManager::Getter() {                                         \
        CampaignManager* m = WithInstanceOnly(#Getter);                       \
        return m ? (m->field ? m->field->defaultFloat : (fallback)) : (fallback); \
    }
// The fallbacks are chosen to have no effect: 0 for amounts, chances and the threshold, but 1 for
// the condition loss factor, presumably a multiplier, where 0 would remove the loss altogether.
CAMPAIGN_TUNING_GETTER(GetWoundChange, woundChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetSevereWoundChange, severeWoundChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetEventChange, eventChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetSicknessChange, sicknessChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetBattleStatusChange, battleStatusChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetPromotionChange, promotionChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetLowConditionThreshold, lowConditionThreshold, 0.0f)
CAMPAIGN_TUNING_GETTER(GetSicknessChance, sicknessChance, 0.0f)
CAMPAIGN_TUNING_GETTER(GetSicknessWorsenChance, sicknessWorsenChance, 0.0f)
CAMPAIGN_TUNING_GETTER(GetOrderDayChange, orderDayChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetCourseDayChange, courseDayChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetDrainChange, drainChange, 0.0f)
CAMPAIGN_TUNING_GETTER(GetConditionLossFactor, conditionLossFactor, 1.0f)
#undef CAMPAIGN_TUNING_GETTER

float CampaignManager::GetLevelLossFactor(int level) {
    // Level 0 and below lose at the plain rate, answered before the manager is needed, so no log
    // line appears for them. The test also keeps the index below from going negative.
    if (level <= 0) return 1.0f;
    CampaignManager* m = WithInstanceOnly("GetLevelLossFactor");
    if (!m) return 1.0f;
    // A level past the array (content without a factor for it) loses at the plain rate.
    if (level > static_cast<int>(m->levelLossFactors.size())) return 1.0f;
    // The list starts at level 1, hence the shift by one: with three factors, level 3 reads index
    // 2 and level 4 has already returned 1. An unassigned place in the list also means the plain
    // rate.
    const auto& entry = m->levelLossFactors[static_cast<std::size_t>(level - 1)];
    return entry ? entry->defaultFloat : 1.0f;
}

}  // namespace game
