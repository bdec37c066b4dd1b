// The unit's meters: morale and cohesion with their cap (loss on wounds and kills, regeneration
// out of combat, the campaign support of nearby units), effectiveness and the lost flag.
//
// Fields owned here: morale, cohesion, cohesionCap, effectiveness, baseEffectiveness, lost,
// lostLocked.
#include "units/unit_controller.h"

#include <algorithm>

#include "units/unit_campaign.h"
#include "units/unit_radio.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/mathf.h"
#include "units/stamina_unit.h"
#include "units/unit_registry.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

void UnitController::ComputeEffectiveness() {
    float a = baseEffectiveness;
    if (stance == Stance::FallBack) a -= stats->GetFallBackPenalty();
    if (stance == Stance::OpenFire) a -= stats->GetOpenFirePenalty();
    a -= stats->GetCohesionPenalty() * (1.0f - cohesion);
    if (stamina) a -= stats->GetFatiguePenalty() * (1.0f - stamina->GetStamina());
    if (moving == MoveState::Moving) a -= stats->GetMovingPenalty();
    if (combatState == CombatState::FiredAt || combatState == CombatState::EngagingAndFiredAt) {
        a -= stats->GetUnderFirePenalty();
    }
    effectiveness = Mathf::Clamp(a, 0.1f, stats->GetMaxEffectiveness());
    CheckRecovered();
}

void UnitController::CheckLost() {
    if (lostLocked) return;
    if (!stats->GetLostEnabled() || !stats->GetCanGetLost()) {
        lost = false;
        return;
    }
    if (effectiveness > 0.0f && effectiveness < stats->GetLostThreshold() && !lost) {
        lost = true;
        if (eventTrigger) eventTrigger->onEffectiveLow.Invoke();
    }
}

void UnitController::CheckRecovered() {
    if (!lostLocked && lost && effectiveness >= stats->GetFoundThreshold()) ClearLost();
}

void UnitController::ClearLost() {
    if (lostLocked) return;
    lost = false;
    if (radio) radio->ReportPositionRegained();
}

float UnitController::GetMoraleCap() const {
    if (initialMembers <= 0) return cohesionCap;
    return cohesionCap * static_cast<float>(std::max(members, 1)) / static_cast<float>(initialMembers);
}

namespace {

// The share of a loss is divided by the members left plus the one lost; a negative member count
// (SetMembers with a negative value) counts as none left, so the divisor is never 0.
float LossDivisor(int members) { return static_cast<float>(std::max(members, 0) + 1); }

}  // namespace

void UnitController::ApplyWoundMoraleLoss() {
    const float loss = stats->GetLossMoraleImpact() / LossDivisor(members);
    SetMorale(Mathf::Clamp(morale - loss, 0.0f, GetMoraleCap()));
    cohesion = Mathf::Clamp(cohesion - loss, 0.0f, cohesionCap);
}

void UnitController::ApplyKillMoraleLoss() {
    const float loss = 2.0f * stats->GetLossMoraleImpact() / LossDivisor(members);
    SetMorale(Mathf::Clamp(morale - loss, 0.0f, GetMoraleCap()));
    cohesion = Mathf::Clamp(cohesion - loss, 0.0f, cohesionCap);
}

void UnitController::SetMorale(float value) {
    if (radio && radio->ReportMeterCrossed(morale, value)) UnitCampaign::Get().PromoteRandomSoldier(stats->unitId);
    morale = value;
    CheckMorale();
}

void UnitController::ReduceMorale(float amount) {
    const float now = Mathf::Clamp(morale - stats->GetLossMoraleImpact() * amount, 0.0f, 1.0f);
    if (radio && radio->ReportMeterCrossed(morale, now)) UnitCampaign::Get().PromoteRandomSoldier(stats->unitId);
    morale = now;
}

float UnitController::GetEffectiveValue() {
    ComputeEffectiveness();
    return effectiveness;
}

void UnitController::RegenerateMeters() {
    if (combatState != CombatState::None) return;
    const float r = stats->GetMoraleRecoveryRate() * GameStep();
    cohesion = Mathf::Clamp(cohesion + r, 0.0f, cohesionCap);
    morale = Mathf::Clamp(morale + r, 0.0f, GetMoraleCap());
}

void UnitController::ApplyCampaignSupport() {
    cohesionCap = 1.0f;
    if (!UnitCampaign::Get().IsActive() || !IsNotCarried()) return;
    const Vector3 p = Position();
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(false, false, false, p.x, p.y, p.z,
                                                            UnitCampaign::Get().GetAuraRadius())) {
        UnitController* other = ref.get();
        if (!other || other == this || other->IsOutOfPlay()) continue;
        if (other->stats->GetSide() == 1) cohesionCap -= other->stats->GetEnemySupportMalus();
        if (other->stats->GetSide() == 0) cohesionCap += other->stats->GetSupportBonus();
    }
    // A cap below 0 would turn the clamps of cohesion and morale upside down.
    cohesionCap = std::max(cohesionCap, 0.0f);
}

}  // namespace game
