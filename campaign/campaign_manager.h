// CampaignManager: the soldier campaign's single scene instance and its static API. The battle
// code asks it, through the per-unit stats view, for the campaign values of a unit (looked up by
// the view's campaign unit id) and whether a campaign is being played.
//
// Every static call needs the instance: without one it logs the shared missing-instance error
// and hands back the default it was given. With an instance but no live campaign state, or for
// an id that no campaign unit has, it returns the default silently. The stat calls do not test
// IsActive themselves; the stats view gates them.
//
// Scene scripts (goal zones at completion) and the mission start report campaign events through
// the scripted calls (AddMessageRecord ... AwardUnitPoints): without an instance they log the
// missing-instance error, outside an active campaign they do nothing, and otherwise the instance
// applies them to its live campaign state.
//
//     float ammo = CampaignManager::IsActive() ? CampaignManager::GetUnitStat00(id, asset) : asset;
#pragma once

#include <optional>
#include <memory>
#include <string>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class QX_GlosarySO;
struct RadioMessage;
class QX_PerkSO;
class QX_SoldierSO;
class QX_UnitSO;
class UnitController;
struct IntPair;

class CampaignManager : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<CampaignManager>> instance;

    // The mission id passed in as 666 by a restart means "the id given before".
    static constexpr int kStoredMissionId = 666;
    // The last mission id given to StartMission or LoadMissionSlot; it outlives the instance, so
    // a restart of the running mission finds it.
    static inline engine::EngineStatic<int> storedMissionId = 0;

    // The campaign is being played in this mission.
    bool isActive = false;
    // The campaign setting of the menus (a bool entry); a notified profile save switches it off.
    std::shared_ptr<ConfigEntity> campaignModeEntry;

    template <class V>
    void Fields(V& v) {
        v("isActive", isActive);
        v("campaignModeEntry", campaignModeEntry);
    }

    // True when the instance exists and its active flag is set; false otherwise (no log).
    static bool IsActive();
    // Sets the active flag and logs it; the missing-instance error without an instance.
    static void SetActive(bool on);
    // campaignModeEntry; none without an instance (no log).
    static std::shared_ptr<ConfigEntity> GetModeSetting();
    // A mission starts without a saved game (kStoredMissionId: the id stored before, for a
    // restart). Without an instance: the missing-instance error. Otherwise the live state is
    // cleared and the id stored; an inactive campaign stops there. An active one needs a campaign
    // state, which the campaign data brings: until then an error, and the campaign is switched
    // off.
    static void StartMission(int missionId);
    // The same for a saved game being continued.
    static void LoadMissionSlot(int missionId);
    // The live campaign state becomes none; the missing-instance error without an instance.
    static void ClearState();
    // The campaign file of the current profile can be read; needs no instance.
    static bool HasCampaignFile();
    // Whether the running mission is a campaign mission before the last one / at most the last
    // one: an active campaign with a live state. False otherwise, without a log line.
    static bool IsBeforeLastMission();
    static bool IsWithinCampaign();
    // The campaign's after-mission pass (it opens the campaign screens) and the save of the
    // live state to the normal slot or the resume slot. Each needs the live state: without one
    // an error line and nothing else; the missing-instance error without an instance.
    static void FinishMission();
    static void Save(bool resumeSlot);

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
    // instance each logs the shared missing-instance error and does nothing (false, 0); with an
    // instance but no live campaign state (as here, until the campaign data is loaded) nothing
    // happens.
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

    // The battle calls' effects on the campaign state; without a state they do nothing.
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
    // Applies a scripted call of an active campaign to the live campaign state. Without a state
    // (as here, until the campaign data is loaded) it logs
    // "CampaignManager.<operation>: no campaign state" at error level.
    virtual void ApplyCampaignCall(const CampaignCall& call);
    virtual void ApplySoldierEvent(SoldierEvent what, int unitId, int count);
    virtual bool LookupWithoutFreeSoldier(int unitId) const;
    float auraRadius = 0.0f;

    // The soldier counts a campaign unit answers for.
    enum class UnitCount { Strength, TargetSize, UnavailableSoldiers, DeadSoldiers };

    // The instance's answers from its campaign state. Without a state (as here, until the
    // campaign data is loaded) each gives back the default. `stat` is the campaign stat id.
    virtual float LookupStat(int stat, int unitId, float fallback) const;
    virtual float LookupUnitOne(int unitId, float fallback) const;
    virtual int LookupCount(UnitCount what, int unitId, int fallback) const;
    virtual bool LookupSchedule(char letter, int unitId, bool fallback) const;

    void Awake() override { instance = this; }

private:
    // The missing-instance test shared by the static calls, then the instance's lookup.
    static float Stat(int stat, const char* operation, int unitId, float fallback);
    static int Count(UnitCount what, const char* operation, int unitId, int fallback);
    static bool Schedule(char letter, const char* operation, int unitId, bool fallback);
    // The scripted calls' common prologue, then the instance's ApplyCampaignCall.
    static void Script(const CampaignCall& call);
};

}  // namespace game
