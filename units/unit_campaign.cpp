#include "units/unit_campaign.h"

#include <fmt/format.h>

#include <utility>

#include "foundation/missing_instance.h"

namespace game {
namespace {

// No campaign: what the campaign manager's static API does without an instance.
class NoCampaign final : public UnitCampaign {
public:
    bool IsActive() override { return false; }
    float GetUnitStat(int stat, int, float fallback) override {
        // The number is padded to two digits for the logged name: stat 3 logs as GetUnitStat03.
        // The temporary string lives until the call has returned, so its pointer stays valid for
        // the log.
        return Missing(fmt::format("GetUnitStat{:02}", stat).c_str(), fallback);
    }
    int GetUnitStat24(int, int fallback) override { return Missing("GetUnitStat24", fallback); }
    float GetUnitOne(int, float fallback) override { return Missing("GetUnitOne", fallback); }
    int GetUnitStrength(int, int fallback) override { return Missing("GetUnitStrength", fallback); }
    int GetUnitTargetSize(int, int fallback) override { return Missing("GetUnitTargetSize", fallback); }
    int GetUnavailableSoldierCount(int, int fallback) override {
        return Missing("GetUnavailableSoldierCount", fallback);
    }
    int GetDeadSoldierCount(int, int fallback) override { return Missing("GetDeadSoldierCount", fallback); }
    bool IsUnitScheduled(char letter, int, bool fallback) override {
        return Missing(fmt::format("IsUnitScheduled{}", letter).c_str(), fallback);
    }
    bool IsUnitWithoutFreeSoldier(int) override { return Missing("IsUnitWithoutFreeSoldier", false); }
    float GetAuraRadius() override { return Missing("GetAuraRadius", 0.0f); }
    void WoundSoldier(int) override { Missing("WoundSoldier"); }
    void KillSoldier(int) override { Missing("KillSoldier"); }
    void WoundSoldiers(int, int) override { Missing("WoundSoldiers"); }
    void KillSoldiers(int, int) override { Missing("KillSoldiers"); }
    void PromoteRandomSoldier(int) override { Missing("PromoteRandomSoldier"); }
    void AwardUnitPointsFixed(int) override { Missing("AwardUnitPointsFixed"); }
    void AwardPointsAndReinforce(int, int, int) override { Missing("AwardPointsAndReinforce"); }
    void ApplyRandomSoldierStatus(int) override { Missing("ApplyRandomSoldierStatus"); }
    void RollRandomSoldierStatus(UnitController&) override { Missing("RollRandomSoldierStatus"); }

private:
    static void Missing(const char* operation) { LogMissingInstance("CampaignManager", operation); }
    template <class T>
    static T Missing(const char* operation, T fallback) {
        Missing(operation);
        return fallback;
    }
};

}  // namespace

UnitCampaign& UnitCampaign::Get() {
    // The slot keeps the ownership; fetch the reference anew for each use, since Install may
    // release the campaign behind an old one.
    if (const std::shared_ptr<UnitCampaign>& campaign = installed.value()) return *campaign;
    // Built on the first call that needs it and shared by later ones; it holds no state.
    static NoCampaign none;
    return none;
}

void UnitCampaign::Install(std::shared_ptr<UnitCampaign> campaign) { installed = std::move(campaign); }

}  // namespace game
