/*
 * Answers the units' campaign calls by forwarding each one to CampaignManager's static functions.
 * InstallCampaignUnitLink hands one such object to UnitCampaign, so unit code can call through
 * that interface without including the manager. The object has no fields: arguments pass straight
 * through, and the only decisions made here are which stat function or schedule check a call
 * selects.
 */
#include "campaign/campaign_unit_link.h"

#include <array>
#include <memory>

#include "campaign/campaign_manager.h"
#include "units/unit_campaign.h"

namespace game {
namespace {

using CM = CampaignManager;

// Every call goes to the manager's static API, which logs and answers for a missing instance.
class CampaignUnitLink final : public UnitCampaign {
public:
    bool IsActive() override { return CM::IsActive(); }
    float GetUnitStat(int stat, int unitId, float fallback) override {
        using Stat = float (*)(int, float);
        // The position in this table is the stat number, so an entry may only be added at its own
        // index, and a number without a float function keeps a nullptr to hold the later ones in
        // place. Slots 24 and 26 are such gaps; dropping the one at 24 would make stat 25 call
        // GetUnitStat27's neighbour one place off.
        static constexpr std::array<Stat, 29> kStats{
            &CM::GetUnitStat00, &CM::GetUnitStat01, &CM::GetUnitStat02, &CM::GetUnitStat03, &CM::GetUnitStat04,
            &CM::GetUnitStat05, &CM::GetUnitStat06, &CM::GetUnitStat07, &CM::GetUnitStat08, &CM::GetUnitStat09,
            &CM::GetUnitStat10, &CM::GetUnitStat11, &CM::GetUnitStat12, &CM::GetUnitStat13, &CM::GetUnitStat14,
            &CM::GetUnitStat15, &CM::GetUnitStat16, &CM::GetUnitStat17, &CM::GetUnitStat18, &CM::GetUnitStat19,
            &CM::GetUnitStat20, &CM::GetUnitStat21, &CM::GetUnitStat22, &CM::GetUnitStat23, nullptr,
            &CM::GetUnitStat25, nullptr, &CM::GetUnitStat27, &CM::GetUnitStat28};
        // The range is tested before the slot is read, because the cast would turn a negative stat
        // into a huge index. Stats -1, 29 and the gaps 24 and 26 all return the caller's fallback
        // without reaching the manager.
        if (stat < 0 || stat >= static_cast<int>(kStats.size()) || !kStats[static_cast<std::size_t>(stat)]) return fallback;
        return kStats[static_cast<std::size_t>(stat)](unitId, fallback);
    }
    // Works in int, so it cannot sit in the float table above and has its own call.
    int GetUnitStat24(int unitId, int fallback) override { return CM::GetUnitStat24(unitId, fallback); }
    float GetUnitOne(int unitId, float fallback) override { return CM::GetUnitOne(unitId, fallback); }
    int GetUnitStrength(int unitId, int fallback) override { return CM::GetUnitStrength(unitId, fallback); }
    int GetUnitTargetSize(int unitId, int fallback) override { return CM::GetUnitTargetSize(unitId, fallback); }
    int GetUnavailableSoldierCount(int unitId, int fallback) override {
        return CM::GetUnavailableSoldierCount(unitId, fallback);
    }
    int GetDeadSoldierCount(int unitId, int fallback) override { return CM::GetDeadSoldierCount(unitId, fallback); }
    bool IsUnitScheduled(char letter, int unitId, bool fallback) override {
        // Letters are compared exactly, and whatever is neither 'A' nor 'B' takes the C check, a
        // lowercase 'a' included.
        if (letter == 'A') return CM::IsUnitScheduledA(unitId, fallback);
        if (letter == 'B') return CM::IsUnitScheduledB(unitId, fallback);
        return CM::IsUnitScheduledC(unitId, fallback);
    }
    bool IsUnitWithoutFreeSoldier(int unitId) override { return CM::IsUnitWithoutFreeSoldier(unitId); }
    float GetAuraRadius() override { return CM::GetAuraRadius(); }
    void WoundSoldier(int unitId) override { CM::WoundSoldier(unitId); }
    void KillSoldier(int unitId) override { CM::KillSoldier(unitId); }
    void WoundSoldiers(int unitId, int n) override { CM::WoundSoldiers(unitId, n); }
    void KillSoldiers(int unitId, int n) override { CM::KillSoldiers(unitId, n); }
    void PromoteRandomSoldier(int unitId) override { CM::PromoteRandomSoldier(unitId); }
    void AwardUnitPointsFixed(int unitId) override { CM::AwardUnitPointsFixed(unitId); }
    void AwardPointsAndReinforce(int awardedId, int unitId, int count) override {
        CM::AwardPointsAndReinforce(awardedId, unitId, count);
    }
    void ApplyRandomSoldierStatus(int unitId) override { CM::ApplyRandomSoldierStatus(unitId); }
    void RollRandomSoldierStatus(UnitController& unit) override { CM::RollRandomSoldierStatus(unit); }
};

}  // namespace

// The shared pointer passes ownership to the service, so nothing here has to keep the link alive.
void InstallCampaignUnitLink() { UnitCampaign::Install(std::make_shared<CampaignUnitLink>()); }

}  // namespace game
