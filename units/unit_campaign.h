// UnitCampaign: the soldier campaign as the battle code of units sees it -- whether a campaign is
// played, a campaign unit's stat values and counts (through the per-unit stats view), and the
// battle calls (soldiers wounded, killed, promoted; points and reinforcements). The campaign
// fills it when its types are registered (RegisterCampaignTypes), with calls to its manager's
// static API; until then the stand-in answers "no campaign": IsActive is false, and every other
// call logs the campaign manager's missing-instance error and gives back its default, as that
// API does without an instance.
//
//     if (UnitCampaign::Get().IsActive()) UnitCampaign::Get().KillSoldier(stats.unitId);
//
// `unitId` is always the campaign unit id of the unit's stats view. Each operation answers as
// the campaign manager's operation of the same name (GetUnitStat(n, ...) as GetUnitStatNN).
#pragma once

#include <memory>

#include "platform/core/engine_static.h"

namespace game {

class UnitController;

class UnitCampaign {
public:
    virtual ~UnitCampaign() = default;

    // Lookups.
    virtual bool IsActive() = 0;
    // Campaign stat `stat` (0 to 28) of the unit; 24 is the whole-number stat and 26 none.
    virtual float GetUnitStat(int stat, int unitId, float fallback) = 0;
    virtual int GetUnitStat24(int unitId, int fallback) = 0;
    virtual float GetUnitOne(int unitId, float fallback) = 0;
    virtual int GetUnitStrength(int unitId, int fallback) = 0;
    virtual int GetUnitTargetSize(int unitId, int fallback) = 0;
    virtual int GetUnavailableSoldierCount(int unitId, int fallback) = 0;
    virtual int GetDeadSoldierCount(int unitId, int fallback) = 0;
    // Schedule flag 'A', 'B' or 'C'.
    virtual bool IsUnitScheduled(char letter, int unitId, bool fallback) = 0;
    virtual bool IsUnitWithoutFreeSoldier(int unitId) = 0;
    virtual float GetAuraRadius() = 0;

    // Battle calls.
    virtual void WoundSoldier(int unitId) = 0;
    virtual void KillSoldier(int unitId) = 0;
    virtual void WoundSoldiers(int unitId, int soldiersPerMember) = 0;
    virtual void KillSoldiers(int unitId, int soldiersPerMember) = 0;
    virtual void PromoteRandomSoldier(int unitId) = 0;
    virtual void AwardUnitPointsFixed(int unitId) = 0;
    virtual void AwardPointsAndReinforce(int awardedId, int unitId, int count) = 0;
    virtual void ApplyRandomSoldierStatus(int unitId) = 0;
    virtual void RollRandomSoldierStatus(UnitController& unit) = 0;

    // The campaign filled in for this engine, or the stand-in.
    static UnitCampaign& Get();
    // Fills the slot (null: the stand-in again).
    static void Install(std::shared_ptr<UnitCampaign> campaign);

private:
    static inline engine::EngineStatic<std::shared_ptr<UnitCampaign>> installed;
};

}  // namespace game
