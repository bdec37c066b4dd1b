// CampaignManager: the soldier campaign's single instance and its static API. It owns the live
// campaign state, routes a mission start into a new campaign, a load of the campaign file or no
// campaign, saves the state to one of the file's two slots, and answers the lookups, tuning
// values and random draws that the soldier and unit rules use. The battle code asks it, through
// the per-unit stats view, for the campaign values of a unit (looked up by the view's campaign
// unit id) and whether a campaign is being played.
//
// One instance lives across scene loads, on the game flow's object (which outlives them): a
// second manager that wakes in a mission scene leaves a first one with a live state in place, so
// the state that the game flow's mission start built before the scene loaded survives into the
// mission.
//
// Every static call needs the instance: without one it logs the shared missing-instance error
// and hands back the default it was given. With an instance but no live campaign state, or for
// an id that no campaign unit has, the battle lookups return the default silently; the lookups of
// the campaign's own rules log the missing state. The stat calls do not test IsActive
// themselves; the stats view gates them. Tuning values are the default values of their entries,
// never a profile's current value.
//
// Scene scripts (goal zones at completion) and the mission start report campaign events through
// the scripted calls (AddMessageRecord ... AwardUnitPoints): without an instance they log the
// missing-instance error, outside an active campaign they do nothing, and otherwise the instance
// applies them to its live campaign state.
//
//     CampaignManager::SetActive(true);
//     CampaignManager::StartMission(1);               // a new campaign from the template
//     CampaignManager::Save(false);                   // slot 0 of the campaign file
//     float ammo = CampaignManager::IsActive() ? CampaignManager::GetUnitStat00(id, asset) : asset;
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/campaign_random.h"
#include "campaign/campaign_state.h"
#include "campaign/qx_event_so.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_rank_so.h"
#include "campaign/qx_soldier_portrait_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_status_so.h"
#include "campaign/qx_unit_so.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

struct RadioMessage;
class UnitController;
struct IntPair;

class CampaignManager : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<CampaignManager>> instance;
    // The game's own manager (isGameManager), kept across scene loads: it takes the instance
    // back when a scene's manager that held it goes with its scene.
    static inline engine::EngineStatic<engine::Ref<CampaignManager>> gameManager;

    // The mission id passed in as 666 by a restart means "the id given before".
    static constexpr int kStoredMissionId = 666;
    // The unit id a journal record writes for a line without a unit.
    static constexpr int kNoUnitInJournal = 666;
    // The last mission id given to StartMission or LoadMissionSlot; it outlives the instance, so
    // a restart of the running mission finds it.
    static inline engine::EngineStatic<int> storedMissionId = 0;

    std::shared_ptr<QX_StatusSO> campaignDatabase;
    // The live campaign; none when no campaign is loaded.
    std::optional<CampaignState> currentState;
    int firstMissionId = 1;
    int lastMissionId = 9;
    // A soldier earns a further perk only while he holds fewer.
    int maxPerks = 3;
    // The one id above lastMissionId that still loads the campaign file.
    int extraMissionId = 6969;
    // The campaign setting of the menus (a bool entry); a notified profile save switches it off.
    std::shared_ptr<ConfigEntity> campaignModeEntry;
    // The campaign is being played in this mission.
    bool isActive = false;
    bool awaitingNextDay = false;
    bool campaignScreenOpen = false;
    bool showFallenSoldiers = false;
    bool holdAfterMission = false;
    // A mission start found the campaign inactive or could build no state.
    engine::Event<> onCampaignUnavailable;
    // Refresh recalculated the units.
    engine::Event<> onCampaignChanged;
    std::vector<std::shared_ptr<QX_EventSO>> journalEvents;
    std::shared_ptr<QX_EventSO> introEvent;
    std::vector<std::shared_ptr<QX_UnitSO>> unitAssets;
    std::vector<std::shared_ptr<QX_GlosarySO>> glossaryAssets;
    std::vector<std::shared_ptr<QX_PerkSO>> traitAssets;
    std::shared_ptr<QX_PerkSO> woundStatus;
    std::shared_ptr<QX_PerkSO> severeWoundStatus;
    std::shared_ptr<QX_PerkSO> deathStatus;
    std::shared_ptr<QX_PerkSO> extraStatusA;
    std::shared_ptr<QX_PerkSO> extraStatusB;
    std::shared_ptr<QX_PerkSO> careStatus;
    std::shared_ptr<QX_PerkSO> careRequestStatus;
    std::shared_ptr<QX_PerkSO> orderStatus;
    std::shared_ptr<QX_PerkSO> dischargeStatus;
    std::shared_ptr<QX_PerkSO> courseStatus;
    std::shared_ptr<QX_PerkSO> orderEndStatus;
    std::shared_ptr<QX_PerkSO> eventStatus;
    std::shared_ptr<QX_PerkSO> lowConditionStatus;
    std::shared_ptr<QX_PerkSO> sicknessStatus;
    std::shared_ptr<QX_PerkSO> severeSicknessStatus;
    std::shared_ptr<QX_PerkSO> sicknessCareStatus;
    std::shared_ptr<QX_PerkSO> battleCareStatus;
    std::shared_ptr<QX_PerkSO> battleStatus;
    // The level traits in order of level.
    std::vector<std::shared_ptr<QX_PerkSO>> levelTraits;
    std::shared_ptr<QX_PerkSO> recruitRank;
    std::shared_ptr<QX_PerkSO> surplusStatus;
    std::vector<std::shared_ptr<QX_SoldierPortraitSO>> portraits;
    int portraitPickStart = 0;
    std::shared_ptr<QX_SoldierPortraitSO> defaultPortrait;
    // Name pools: a soldier's names are saved as their positions, so the pools keep their order.
    std::vector<std::shared_ptr<TextObject>> firstNames;
    int firstNamePickStart = 0;
    std::vector<std::shared_ptr<TextObject>> lastNames;
    int lastNamePickStart = 0;
    std::vector<std::shared_ptr<QX_RankSO>> rankAssets;
    std::shared_ptr<ConfigEntity> hitPointsEntry;
    std::shared_ptr<ConfigEntity> deliveryPointsEntry;
    std::shared_ptr<ConfigEntity> woundChange;
    std::shared_ptr<ConfigEntity> severeWoundChange;
    std::shared_ptr<ConfigEntity> eventChange;
    std::shared_ptr<ConfigEntity> sicknessChange;
    std::shared_ptr<ConfigEntity> battleStatusChange;
    std::shared_ptr<ConfigEntity> orderDayChange;
    std::shared_ptr<ConfigEntity> courseDayChange;
    std::shared_ptr<ConfigEntity> conditionLossSpread;
    std::shared_ptr<ConfigEntity> drainChange;
    std::shared_ptr<ConfigEntity> groupConditionFactor;
    std::shared_ptr<ConfigEntity> conditionLossFactor;
    std::vector<std::shared_ptr<ConfigEntity>> levelLossFactors;
    std::shared_ptr<ConfigEntity> promotionChange;
    std::shared_ptr<ConfigEntity> lowConditionThreshold;
    std::shared_ptr<ConfigEntity> sicknessChance;
    std::shared_ptr<ConfigEntity> sicknessWorsenChance;
    std::shared_ptr<ConfigEntity> auraRadiusEntry;
    std::shared_ptr<ConfigEntity> maxRecruitAllowance;
    std::shared_ptr<ConfigEntity> paidStatusCost;
    std::shared_ptr<ConfigEntity> woundKindChance;
    std::shared_ptr<ConfigEntity> battleStatusChance;
    std::shared_ptr<TextObject> traitGainedText;
    std::shared_ptr<TextObject> traitLostText;
    std::shared_ptr<TextObject> pointsAwardedText;
    std::shared_ptr<TextObject> glossaryUnlockedText;
    std::shared_ptr<TextObject> unitDeployedText;
    std::shared_ptr<TextObject> unitLevelUpText;
    std::shared_ptr<TextObject> traitNotificationText;

    // The generator every campaign draw uses; a test seeds it or puts a scripted one in place.
    std::shared_ptr<CampaignRandom> random = std::make_shared<CampaignRandom>();
    // This is the game's own manager, the one that carries the campaign data across scenes.
    bool isGameManager = false;
    // Set while a slot of the campaign file is applied: an id that no asset has is then a
    // warning (the file is skipped over), not an error.
    bool applyingSlot = false;

    template <class V>
    void Fields(V& v) {
        v("campaignDatabase", campaignDatabase);
        v("firstMissionId", firstMissionId);
        v("lastMissionId", lastMissionId);
        v("maxPerks", maxPerks);
        v("extraMissionId", extraMissionId);
        v("campaignModeEntry", campaignModeEntry);
        v("isActive", isActive);
        v("showFallenSoldiers", showFallenSoldiers);
        v("holdAfterMission", holdAfterMission);
        v("onCampaignUnavailable", onCampaignUnavailable);
        v("onCampaignChanged", onCampaignChanged);
        v("journalEvents", journalEvents);
        v("introEvent", introEvent);
        v("unitAssets", unitAssets);
        v("glossaryAssets", glossaryAssets);
        v("traitAssets", traitAssets);
        v("woundStatus", woundStatus);
        v("severeWoundStatus", severeWoundStatus);
        v("deathStatus", deathStatus);
        v("extraStatusA", extraStatusA);
        v("extraStatusB", extraStatusB);
        v("careStatus", careStatus);
        v("careRequestStatus", careRequestStatus);
        v("orderStatus", orderStatus);
        v("dischargeStatus", dischargeStatus);
        v("courseStatus", courseStatus);
        v("orderEndStatus", orderEndStatus);
        v("eventStatus", eventStatus);
        v("lowConditionStatus", lowConditionStatus);
        v("sicknessStatus", sicknessStatus);
        v("severeSicknessStatus", severeSicknessStatus);
        v("sicknessCareStatus", sicknessCareStatus);
        v("battleCareStatus", battleCareStatus);
        v("battleStatus", battleStatus);
        v("levelTraits", levelTraits);
        v("recruitRank", recruitRank);
        v("surplusStatus", surplusStatus);
        v("portraits", portraits);
        v("portraitPickStart", portraitPickStart);
        v("defaultPortrait", defaultPortrait);
        v("firstNames", firstNames);
        v("firstNamePickStart", firstNamePickStart);
        v("lastNames", lastNames);
        v("lastNamePickStart", lastNamePickStart);
        v("rankAssets", rankAssets);
        v("hitPointsEntry", hitPointsEntry);
        v("deliveryPointsEntry", deliveryPointsEntry);
        v("woundChange", woundChange);
        v("severeWoundChange", severeWoundChange);
        v("eventChange", eventChange);
        v("sicknessChange", sicknessChange);
        v("battleStatusChange", battleStatusChange);
        v("orderDayChange", orderDayChange);
        v("courseDayChange", courseDayChange);
        v("conditionLossSpread", conditionLossSpread);
        v("drainChange", drainChange);
        v("groupConditionFactor", groupConditionFactor);
        v("conditionLossFactor", conditionLossFactor);
        v("levelLossFactors", levelLossFactors);
        v("promotionChange", promotionChange);
        v("lowConditionThreshold", lowConditionThreshold);
        v("sicknessChance", sicknessChance);
        v("sicknessWorsenChance", sicknessWorsenChance);
        v("auraRadiusEntry", auraRadiusEntry);
        v("maxRecruitAllowance", maxRecruitAllowance);
        v("paidStatusCost", paidStatusCost);
        v("woundKindChance", woundKindChance);
        v("battleStatusChance", battleStatusChance);
        v("traitGainedText", traitGainedText);
        v("traitLostText", traitLostText);
        v("pointsAwardedText", pointsAwardedText);
        v("glossaryUnlockedText", glossaryUnlockedText);
        v("unitDeployedText", unitDeployedText);
        v("unitLevelUpText", unitLevelUpText);
        v("traitNotificationText", traitNotificationText);
        v("isGameManager", isGameManager);
    }

    // --- Set-up, routing and saving ---
    // True when the instance exists and its active flag is set; false otherwise (no log).
    static bool IsActive();
    // Sets the active flag and logs it; the missing-instance error without an instance.
    static void SetActive(bool on);
    // campaignModeEntry; none without an instance (no log).
    static std::shared_ptr<ConfigEntity> GetModeSetting();
    // A mission starts without a saved game (kStoredMissionId: the id stored before, for a
    // restart). The live state is dropped and the id stored; an inactive campaign raises
    // onCampaignUnavailable. Otherwise the first mission starts a new campaign, any id up to the
    // last (and the extra id) loads slot 0 of the campaign file; a start that builds no state is
    // an error, and the campaign is switched off and unavailable.
    static void StartMission(int missionId);
    // A saved game of a campaign mission is continued: slot 1 of the file for an id from the
    // first to the last mission (slot 0 when slot 1 is empty); otherwise as a failed start.
    static void LoadMissionSlot(int missionId);
    // A new campaign from the template; an error when none could be made.
    static void NewCampaign();
    // A fresh state cloned from the database's template: first unit selected, mission 1. None,
    // with an error, without an instance, a database or template units.
    static std::optional<CampaignState> CreateStateFromTemplate();
    // A new campaign with the slot of the campaign file applied onto it (slot 0 when the resume
    // slot is asked for and empty); its current mission becomes missionId. A file that cannot
    // be read, or whose data places a soldier twice, is moved aside with one error and the
    // template state is used.
    static void LoadSlot(int missionId, bool resumeSlot);
    static void RaiseUnavailable();
    // The live campaign state becomes none; the missing-instance error without an instance.
    static void ClearState();
    // Writes the live state to slot 1 (resume) or slot 0 of the campaign file, keeping the other
    // slot. Without a live state nothing is written: an error while an active mission runs, else
    // an info line.
    static void Save(bool resumeSlot);
    static void SaveResumeSlot();
    // The campaign file of the current profile can be read; needs no instance.
    static bool HasCampaignFile();
    // Slot 0's score; 0 without a file or slot 0. Needs no instance.
    static int GetSavedScore();
    // Slot 0 exists and its mission is the last mission; false without an instance.
    static bool IsSavedAtLastMission();
    // The live state; null without an instance or state (no log).
    static CampaignState* GetState();
    // Recalculates every unit, then raises onCampaignChanged; an error without a live state.
    static void Refresh();
    static bool IsAwaitingNextDay();
    // An active campaign with a live state whose mission is before / at most the last.
    static bool IsBeforeLastMission();
    static bool IsWithinCampaign();
    // The live state's mission; without one the running mission's id; 0 with an error when
    // there is neither.
    static int GetCurrentMissionId();
    void SetCurrentMissionId(int id);
    static int GetScore();
    static int GetPerkPoints();
    static void SetPerkPoints(int points);
    static int GetMaxPerks();
    // True without an instance or state.
    static bool IsScreenOpened();
    // Sets campaignScreenOpen; open marks the state's screen as opened and holds the map input
    // (flag 5), closed releases it.
    void SetCampaignScreenOpen(bool open);
    static bool IsCampaignScreenOpen();
    static bool GetShowFallenSoldiers();
    static bool GetHoldAfterMission();
    static void SetHoldAfterMission(bool hold);
    // The after-mission phase of a won campaign mission: awaitingNextDay is set, the after-mission
    // pass runs, the units are refreshed, the intro journal line is written the first time, and
    // the campaign screens open. Acts once per mission: while the next day is awaited a second
    // call only logs. Needs the live state (an error without one).
    static void FinishMission();
    // Every deployed, not lost unit in order: departures to the recruit pool, then per living
    // soldier promotion, sickness, drain, the mission's condition loss (with its random spread
    // and the group factor) and the end-of-mission statuses; then the unit's strength is
    // balanced. Then the mission's perk points and recruits are added (the allowance clamped).
    void ProcessAfterMission();
    // Gives the surplus status to available soldiers from the end of the roster while the unit
    // is over its target size, or returns surplus soldiers to duty (from the end) while it is
    // under it.
    static void BalanceUnitStrength(QX_UnitSO& unit);
    // Closes the after-mission phase: the daily rules of every soldier of the deployed units,
    // the strength balanced, the score of the weakest unit added, slot 0 saved, and the mission
    // continues (its closing video, then the menu). Acts only while the next day is awaited, so
    // a second call only logs.
    static void NextDay();
    void ProcessNextDay();
    // The deployed, not lost unit with the lowest average condition (the earlier one on a tie);
    // units without an available soldier take no part. None without a state.
    static std::shared_ptr<QX_UnitSO> FindWeakestUnit();
    // value x 1000, to the nearest integer.
    static int ToScorePoints(float value);
    // Every unit with an available soldier has the average condition of the first such unit.
    static bool AreUnitConditionsEqual();

    // --- Lookups, pools and journal lines ---
    // Appends journal line number NextJournalNumber (the event of that kind when none is given).
    static void AddJournalEntry(int kind, std::shared_ptr<QX_UnitSO> unit, std::shared_ptr<QX_GlosarySO> entry,
                                std::shared_ptr<QX_PerkSO> trait, std::shared_ptr<QX_SoldierSO> soldier,
                                std::shared_ptr<QX_EventSO> event, std::shared_ptr<QX_RankSO> oldRank,
                                std::shared_ptr<QX_RankSO> newRank);
    static int NextJournalNumber();
    static int NextSoldierId();
    static std::shared_ptr<QX_UnitSO> FindUnit(int id);
    static std::shared_ptr<QX_UnitSO> FindUnitOfSoldier(const QX_SoldierSO& soldier);
    static std::shared_ptr<QX_SoldierSO> FindSoldier(int id);
    static std::shared_ptr<QX_UnitSO> FindUnitAsset(int id);
    static std::shared_ptr<QX_GlosarySO> FindGlossaryAsset(int id);
    static std::shared_ptr<QX_PerkSO> FindTraitAsset(int id);
    static std::vector<std::shared_ptr<QX_PerkSO>> GetTraitAssets();
    static std::shared_ptr<QX_RankSO> FindRank(int id);
    static std::shared_ptr<QX_SoldierPortraitSO> FindPortrait(int id);
    static std::shared_ptr<QX_EventSO> FindJournalEvent(int id);
    static std::shared_ptr<QX_EventSO> FindJournalEventByKind(int kind);
    // Positions in the name pools (-1 with an error when absent) and back (none with an error).
    static int GetFirstNameIndex(const std::shared_ptr<TextObject>& name);
    static std::shared_ptr<TextObject> GetFirstName(int index);
    static int GetLastNameIndex(const std::shared_ptr<TextObject>& name);
    static std::shared_ptr<TextObject> GetLastName(int index);
    // A portrait from portraitPickStart on; none without portraits past it.
    static std::shared_ptr<QX_SoldierPortraitSO> PickRandomPortrait();
    static bool IsDefaultPortrait(const std::shared_ptr<QX_SoldierPortraitSO>& portrait);
    // "First 'Nick' Last" (the nickname only when asked for and set).
    static std::string GetSoldierName(const QX_SoldierSO& soldier, bool withNickname);
    // "Rank First 'Custom' Last" of a unit (the custom name only when asked for and set).
    static std::string GetUnitDisplayName(const QX_UnitSO& unit, bool withCustomName);
    static std::string GetGlossaryDisplayName(const QX_GlosarySO& entry, bool withCustomName);
    // The live state's units that are deployed and not lost.
    static std::vector<std::shared_ptr<QX_UnitSO>> GetDeployedUnits();
    // Deployed, not lost, compatible, under-strength units other than the soldier's own.
    static std::vector<std::shared_ptr<QX_UnitSO>> GetTransferTargets(const QX_SoldierSO& soldier);
    // The same perk tags, in any order (as a multiset count).
    static bool AreUnitsCompatible(const QX_UnitSO& a, const QX_UnitSO& b);
    // The selected unit's points within its level cover paidStatusCost.
    static bool CanPayStatusCost();
    static void PayStatusCost(bool refund);
    // A uniform [0, 1] draw is at least 0.5 - bonus.
    static bool RollChance(float bonus);
    // -1 or +1.
    static int RandomSign();
    // A uniform [0, 1] draw is below woundKindChance.
    static bool RollWoundKind();
    // The manager's generator: uniform [0, 1] and [min, max); 0 and min (with the missing-instance
    // error) without an instance.
    static float RandomValue();
    static int RandomRange(int min, int max);
    static std::vector<std::shared_ptr<QX_UnitSO>> CloneUnits(const std::vector<std::shared_ptr<QX_UnitSO>>& units);
    static std::vector<std::shared_ptr<QX_SoldierSO>> CloneSoldiers(
        const std::vector<std::shared_ptr<QX_SoldierSO>>& soldiers);
    static std::vector<std::shared_ptr<QX_GlosarySO>> CloneGlossary(
        const std::vector<std::shared_ptr<QX_GlosarySO>>& entries);
    static std::vector<CampaignLogEntry> CloneJournal(const std::vector<CampaignLogEntry>& journal);

    // --- Levels ---
    // Points needed to be at that level: the sum of thresholds 0..level (an entry past the end
    // counts 10000, with a warning); 0 for a negative level.
    static int GetLevelPointsTotal(int level, const QX_UnitSO& unit);
    static bool IsNextLevelReached(int points, int level, const QX_UnitSO& unit);
    static int GetPointsIntoLevel(int points, int level, const QX_UnitSO& unit);
    // Threshold entry level + 1 (10000 past the end).
    static int GetNextLevelSpan(int level, const QX_UnitSO& unit);

    // --- What the rules tell the campaign: notifications and report records ---
    static void NotifySoldierTraitAdded(const QX_SoldierSO& soldier, const QX_PerkSO& trait);
    static void RecordSoldierTraitRemoved(const QX_SoldierSO& soldier, const QX_PerkSO& trait);
    static void NotifyUnitTraitAdded(const QX_UnitSO& unit, const QX_PerkSO& trait);
    // A journal line of kind 1 for the unit, a notification, and a perk for one of its soldiers
    // (or the unit itself).
    static void OnUnitLevelUp(const QX_UnitSO& unit);
    // The report record of a trait change: (next report number, kind, mission, text, clock).
    static void AddReportRecord(int kind, const std::string& text, const std::string& clockText);
    // The mission clock as text, in the format of a running or an ended mission.
    static std::string GetClockText();

    // --- Recruits, roster and perks ---
    // A soldier for the unit: one drawn from the recruit pool (and taken out of it), else a new
    // recruit (next soldier id, random names, age 19, full condition, the recruit rank trait, a
    // random rank of the unit's recruit ranks, the default portrait). None without a state.
    static std::shared_ptr<QX_SoldierSO> DrawRecruit(QX_UnitSO& unit);
    // A drawn recruit joins the unit at the end of its roster.
    static void ReinforceUnit(QX_UnitSO& unit);
    static bool CanRecruitForSelectedUnit();
    static void RecruitForSelectedUnit();
    static void TransferSoldier(const std::shared_ptr<QX_SoldierSO>& soldier, QX_UnitSO& target);
    static void MoveSoldierToFront(const std::shared_ptr<QX_SoldierSO>& soldier, QX_UnitSO& unit);
    static void MarkSurplusSoldiers(QX_UnitSO& unit);
    static std::shared_ptr<TextObject> PickFirstName();
    static std::shared_ptr<TextObject> PickLastName();
    static void RenameSoldier(QX_SoldierSO& soldier, const std::string& text);
    static void RenameSelectedUnit(const std::string& text);
    static void ToggleShowFallenSoldiers();
    // A perk for the unit drawn from the weighted candidates: each trait with a weight once per
    // tag that is 0 or one of the unit's perk tags, then (3 - weight) more times. None when no
    // trait fits.
    std::shared_ptr<QX_PerkSO> PickPerk(const QX_UnitSO& unit) const;
    // The level-up perk: one of the unit's available, free soldiers with room for a perk (fewer
    // perks weigh more) takes it, five attempts at most; without such a soldier the unit does.
    void AwardUnitPerk(QX_UnitSO& unit);
    // A soldier still at the default portrait takes his own, else a random one.
    static void AssignPortraitOnPerk(QX_SoldierSO& soldier);
    // One perk for the soldier, drawn by weight from the traits that count as perks (never a
    // status), not hidden, not held, whose tags match his unit's; nothing when none fits.
    static void AwardSoldierPerk(QX_SoldierSO& soldier);
    static void AddToRecruitPool(std::shared_ptr<QX_SoldierSO> soldier);

    // --- Tuning: statuses (none without an instance) ---
    static std::shared_ptr<QX_PerkSO> GetWoundStatus();
    static std::shared_ptr<QX_PerkSO> GetSevereWoundStatus();
    static std::shared_ptr<QX_PerkSO> GetDeathStatus();
    static std::shared_ptr<QX_PerkSO> GetExtraStatusA();
    static std::shared_ptr<QX_PerkSO> GetExtraStatusB();
    static std::shared_ptr<QX_PerkSO> GetCareStatus();
    static std::shared_ptr<QX_PerkSO> GetCareRequestStatus();
    static std::shared_ptr<QX_PerkSO> GetOrderStatus();
    static std::shared_ptr<QX_PerkSO> GetDischargeStatus();
    static std::shared_ptr<QX_PerkSO> GetCourseStatus();
    static std::shared_ptr<QX_PerkSO> GetOrderEndStatus();
    static std::shared_ptr<QX_PerkSO> GetEventStatus();
    static std::shared_ptr<QX_PerkSO> GetLowConditionStatus();
    static std::shared_ptr<QX_PerkSO> GetSicknessStatus();
    static std::shared_ptr<QX_PerkSO> GetSevereSicknessStatus();
    static std::shared_ptr<QX_PerkSO> GetSicknessCareStatus();
    static std::shared_ptr<QX_PerkSO> GetBattleCareStatus();
    static std::shared_ptr<QX_PerkSO> GetBattleStatus();
    static std::shared_ptr<QX_PerkSO> GetRecruitRank();
    static std::shared_ptr<QX_PerkSO> GetSurplusStatus();
    static std::vector<std::shared_ptr<QX_PerkSO>> GetLevelTraits();
    // --- Tuning: the default values of the entries (0 without an instance or entry) ---
    static float GetWoundChange();
    static float GetSevereWoundChange();
    static float GetEventChange();
    static float GetSicknessChange();
    static float GetBattleStatusChange();
    static float GetPromotionChange();
    static float GetLowConditionThreshold();
    static float GetSicknessChance();
    static float GetSicknessWorsenChance();
    static float GetOrderDayChange();
    static float GetCourseDayChange();
    static float GetDrainChange();
    // 1.0 without an instance.
    static float GetConditionLossFactor();
    // 1.0 for a level of 0 or less (before the instance test) and past the array's end; else
    // entry level - 1.
    static float GetLevelLossFactor(int level);

    // Value stats: the campaign unit's stat value (base plus bonus, clamped to the stat's range)
    // in place of the default.
    static float GetUnitStat00(int unitId, float fallback);
    static float GetUnitStat02(int unitId, float fallback);
    static float GetUnitStat05(int unitId, float fallback);
    static float GetUnitStat06(int unitId, float fallback);
    static float GetUnitStat07(int unitId, float fallback);
    static float GetUnitStat08(int unitId, float fallback);
    static float GetUnitStat09(int unitId, float fallback);
    static float GetUnitStat10(int unitId, float fallback);
    static float GetUnitStat12(int unitId, float fallback);
    static float GetUnitStat13(int unitId, float fallback);
    static float GetUnitStat14(int unitId, float fallback);
    static float GetUnitStat15(int unitId, float fallback);
    static float GetUnitStat16(int unitId, float fallback);
    static float GetUnitStat17(int unitId, float fallback);
    static float GetUnitStat18(int unitId, float fallback);
    static float GetUnitStat19(int unitId, float fallback);
    static float GetUnitStat21(int unitId, float fallback);
    static float GetUnitStat22(int unitId, float fallback);
    static float GetUnitStat23(int unitId, float fallback);
    static float GetUnitStat25(int unitId, float fallback);
    static float GetUnitStat27(int unitId, float fallback);
    static float GetUnitStat28(int unitId, float fallback);
    // Additive stats: the default plus the campaign unit's bonus of the stat (not clamped).
    static float GetUnitStat01(int unitId, float fallback);
    static float GetUnitStat03(int unitId, float fallback);
    static float GetUnitStat04(int unitId, float fallback);
    static float GetUnitStat11(int unitId, float fallback);
    static float GetUnitStat20(int unitId, float fallback);
    // Stat 24 to the nearest integer (halves to even), in place of the default.
    static int GetUnitStat24(int unitId, int fallback);
    // 1.0 when the campaign unit exists, else the default.
    static float GetUnitOne(int unitId, float fallback);
    // The campaign unit's strength (available soldiers, plus 1 when not lost); without a live
    // state the target size of the template unit with that id.
    static int GetUnitStrength(int unitId, int fallback);
    // The campaign unit's target size (live state, else the template).
    static int GetUnitTargetSize(int unitId, int fallback);
    // Soldiers of the campaign unit that are alive but not available.
    static int GetUnavailableSoldierCount(int unitId, int fallback);
    // Soldiers of the campaign unit that hold a death status.
    static int GetDeadSoldierCount(int unitId, int fallback);
    // Schedule flags A, B and C of the unit asset with that id for the current mission.
    static bool IsUnitScheduledA(int unitId, bool fallback);
    static bool IsUnitScheduledB(int unitId, bool fallback);
    static bool IsUnitScheduledC(int unitId, bool fallback);

    // Battle calls. `unitId` is the campaign unit id of the unit's stats view. Without an
    // instance each logs the shared missing-instance error and does nothing (false, 0); outside
    // an active campaign they do nothing; without a live state they log it. A unit id of no
    // campaign unit changes nothing (the promotion logs a warning).
    // True while a campaign is active and no soldier of the campaign unit is free for this
    // mission (the unit has nobody left to fight); false outside a campaign.
    static bool IsUnitWithoutFreeSoldier(int unitId);
    // The radius (map units) of the campaign support around a unit; 0 without an instance.
    static float GetAuraRadius();
    // One random available soldier of the campaign unit is wounded / killed.
    static void WoundSoldier(int unitId);
    static void KillSoldier(int unitId);
    // For a deployed campaign unit: as many random available soldiers as a member holds are
    // wounded / killed.
    static void WoundSoldiers(int unitId, int soldiersPerMember);
    static void KillSoldiers(int unitId, int soldiersPerMember);
    // A random available soldier gets a first rank or is promoted.
    static void PromoteRandomSoldier(int unitId);
    // The campaign unit earns the fixed points of a hit on an enemy unit.
    static void AwardUnitPointsFixed(int unitId);

    // The battle calls as the instance receives them.
    enum class SoldierEvent { Wound, Kill, WoundMember, KillMember, Promote, HitPoints };

    // Scripted calls. Each one: without an instance, the shared missing-instance error; while
    // the campaign is not active, nothing; otherwise the instance applies it to its live state
    // (without a live state: an error naming the operation, and nothing else). The library
    // assets are matched to the live ones of the state by their ids.

    // Appends a journal message record (kind, text, second text); the mission start adds kinds 0
    // and 1.
    static void AddMessageRecord(int kind, const std::string& text, const std::string& secondText);
    // A radio message played and logged: a journal record of kind 3 for a message of kind 17, 2
    // for kind 16 and 4 for any other, with the log line's text and time text (empty when the
    // line had none). Without an instance the missing-instance error; inactive: nothing.
    static void OnRadioMessage(const RadioMessage& message, const std::optional<std::string>& text,
                               const std::optional<std::string>& timeText);
    // The first time only: journal line, notification, the entry unlocked.
    static void UnlockGlossaryEntry(const QX_GlosarySO& entry);
    // Adds the trait to the campaign soldier with the soldier's id; a journal line when `log`.
    static void AddSoldierTrait(const QX_PerkSO& trait, const QX_SoldierSO& soldier, bool log);
    // Adds the trait to the campaign unit with the unit's id.
    static void AddUnitTrait(const QX_PerkSO& trait, const QX_UnitSO& unit, bool log);
    // Removes the trait from the campaign soldier with the soldier's id.
    static void RemoveSoldierTrait(const QX_PerkSO& trait, const QX_SoldierSO& soldier, bool log);
    // Empties the campaign unit's traits.
    static void ClearUnitTraits(int unitId);
    // The first time only: journal line, notification, the unit's deployed flag.
    static void MarkUnitDeployed(int unitId);
    // The campaign unit is lost; with `casualties` its available soldiers are killed and the
    // others go missing.
    static void MarkUnitLost(int unitId, bool casualties);
    // A deployed, not lost campaign unit (award.first) earns award.second points (scaled by its
    // campaign stat); notification.
    static void AwardUnitPoints(const IntPair& award);
    // Members given back to a unit (by a supply base or a medic): the awarded campaign unit
    // earns points per member (id 13 means nobody: a warning, no points), then `count` recruits
    // join the campaign unit with `unitId`.
    static void AwardPointsAndReinforce(int awardedId, int unitId, int count);
    // A random available soldier of the campaign unit gets the manager's event status (the
    // stamina module, when a unit tires or is exhausted).
    static void ApplyRandomSoldierStatus(int unitId);
    // With the campaign's battle-status chance, a soldier of the unit's campaign unit (its stats
    // view's id) gets the battle status and the unit loses a member (the stamina module, after
    // each stretch of fatigue).
    static void RollRandomSoldierStatus(UnitController& unit);

    // One scripted call as the instance receives it: the operation and what it carries (the
    // library assets by id). Fields an operation does not use stay at their defaults.
    struct CampaignCall {
        enum class Operation {
            AddMessageRecord,
            UnlockGlossaryEntry,
            AddSoldierTrait,
            AddUnitTrait,
            RemoveSoldierTrait,
            ClearUnitTraits,
            MarkUnitDeployed,
            MarkUnitLost,
            AwardUnitPoints,
            AwardPointsAndReinforce,
            ApplyRandomSoldierStatus,
            RollRandomSoldierStatus,
        };
        Operation operation = Operation::AddMessageRecord;
        int unitId = 0;             // unit calls, AddUnitTrait, AwardUnitPoints (the award's first)
        int soldierId = 0;          // soldier trait calls
        int traitId = 0;            // trait calls
        int entryId = 0;            // UnlockGlossaryEntry
        int points = 0;             // AwardUnitPoints (the award's second)
        int kind = 0;               // AddMessageRecord
        bool flag = false;          // the trait calls' log flag; MarkUnitLost's casualties
        std::string text{};         // AddMessageRecord
        std::string secondText{};   // AddMessageRecord
        int secondUnitId = 0;       // AwardPointsAndReinforce: the reinforced unit
        int count = 0;              // AwardPointsAndReinforce: the members given back
        friend bool operator==(const CampaignCall&, const CampaignCall&) = default;
    };
    // The operation's name as the log texts give it: "MarkUnitDeployed".
    static const char* OperationName(CampaignCall::Operation operation);

protected:
    // Applies a scripted call of an active campaign to the live campaign state, with its journal
    // line and notification. Without a state it logs "CampaignManager.<operation>: no campaign
    // state" at error level.
    virtual void ApplyCampaignCall(const CampaignCall& call);
    virtual void ApplySoldierEvent(SoldierEvent what, int unitId, int count);
    virtual bool LookupWithoutFreeSoldier(int unitId) const;
    float auraRadius = 0.0f;

    // The soldier counts a campaign unit answers for.
    enum class UnitCount { Strength, TargetSize, UnavailableSoldiers, DeadSoldiers };

    // The instance's answers from its campaign state: the live unit with that id answers (stats
    // 1, 3, 4, 11 and 20 add their bonus to the default, the others give their value); without
    // a state or unit each gives back the default (the target size then comes from the
    // template). The schedules come from the unit library. `stat` is the campaign stat id.
    virtual float LookupStat(int stat, int unitId, float fallback) const;
    virtual float LookupUnitOne(int unitId, float fallback) const;
    virtual int LookupCount(UnitCount what, int unitId, int fallback) const;
    virtual bool LookupSchedule(char letter, int unitId, bool fallback) const;

    // The after-mission phase of a won campaign mission whose scene brings this manager up
    // (unless holdAfterMission): only for the instance, with a live state of an active campaign
    // and a mission over and won.
    void Start() override;

    // Becomes the instance -- unless another manager already holds a live state (the mission
    // start built it before this scene loaded): then that one stays and this one removes itself.
    // The live state is not cleared.
    void Awake() override;
    // The instance passes to the game's own manager when it is another one.
    void OnDestroy() override;

private:
    // The missing-instance test shared by the static calls, then the instance's lookup.
    static float Stat(int stat, const char* operation, int unitId, float fallback);
    static int Count(UnitCount what, const char* operation, int unitId, int fallback);
    static bool Schedule(char letter, const char* operation, int unitId, bool fallback);
    // The scripted calls' common prologue, then the instance's ApplyCampaignCall.
    static void Script(const CampaignCall& call);
};

}  // namespace game
