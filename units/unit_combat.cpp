// The unit's engagement and fire: choosing and firing at the engagement target (with its
// ammunition), being fired at, the hit roll and the hits, the ordered opening of fire and falling
// back (the stances) and the fire effect.
//
// Fields owned here: stance, combatState, engagementTarget, fireTarget, ammunition,
// useCustomAmmoUse, customAmmoUseFactor, immune, lastHitStrength, fireEffect and the fire-effect
// values.
#include "units/unit_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "units/unit_campaign.h"
#include "units/unit_radio.h"
#include "mission/map_grid.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "units/ai_unit.h"
#include "units/transport_unit.h"
#include "units/unit_body.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

void UnitController::ResetStance() {
    stance = Stance::Normal;
    RefreshCombatValues();
    SetSpeedIndex(SpeedIndex::Normal);
    CheckLost();
}

void UnitController::ResetStanceKeepSpeed() {
    stance = Stance::Normal;
    RefreshCombatValues();
    CheckLost();
}

// One round of fire: checks that the unit may fire, keeps or picks a target, pays the ammunition,
// resolves the shot through the target's TakeFire and starts the effect. The combat state is
// renewed at the end even when the unit may not fire and has dropped its target.
void UnitController::Engage() {
    const bool side0Unlimited = stats->GetSide() == 0 && stats->GetUnlimitedAmmunition();
    // Ammunition must exceed one engagement's basic amount: with an amount of 5, a unit holding 5
    // stays silent and one holding 6 fires. Units that ignore ammunition, and side 0 when
    // unlimited, are exempt.
    const bool canFire = firepower > 0.0f && modeValue != 1 && IsNotCarried() &&
                         !(ammunition <= stats->GetAmmunitionPerEngagement() && !stats->GetIgnoresAmmunition() &&
                           !side0Unlimited);
    if (!canFire) {
        engagementTarget = nullptr;
    } else {
        // A target still in play and in range is kept from round to round, even if a nearer one
        // has appeared. A new one is the first contact in list order that passes, not the nearest.
        if (engagementTarget && (engagementTarget->IsOutOfPlay() || !IsInFireRange(engagementTarget.get()))) {
            engagementTarget = nullptr;
        }
        if (!engagementTarget) {
            for (const ContactRecord& r : contacts) {
                UnitController* u = r.unit.get();
                if (!u || u->IsOutOfPlay() || r.confirmed != Confirmation::Confirmed || !IsOpposedTo(*u) || !IsInFireRange(u)) continue;
                if (ai && !ai->IsValidTarget(*u)) continue;
                if (!u->IsNotCarried()) continue;
                engagementTarget = u;
                if (radio) radio->ReportEngagement(*u);
                break;
            }
        }
        if (UnitController* target = engagementTarget.get()) {
            if (!side0Unlimited) {
                // The factors can raise the cost above what the earlier test allowed for: amount 5
                // with a custom factor of 2 costs 10, and the clamp leaves a unit holding 6 at 0.
                const float use = stats->GetAmmunitionPerEngagement() * (useCustomAmmoUse ? customAmmoUseFactor : 1.0f) *
                                  (stats->GetAmmunitionFactorEnabled() ? stats->GetAmmunitionFactor() : 1.0f);
                SetAmmo(Mathf::Clamp(ammunition - use, 0.0f, stats->GetMaxAmmunition()));
            }
            // Refreshed after paying and before the shot, because the zeros passed to TakeFire
            // make it read this unit's firepower and accuracy.
            RefreshCombatValues();
            target->TakeFire(this, 0.0f, 0.0f);
            StartFireEffect();
            concealed = false;
        }
    }
    combatState = CombatStateOf(static_cast<bool>(engagementTarget), !observedUnits.empty());
}

void UnitController::SetAmmo(float value) {
    if (stats->GetSide() == 0 && stats->GetUnlimitedAmmunition()) return;
    const float old = ammunition;
    if (radio) radio->ReportAmmunitionThresholds(old, value);
    // Fires on the step from above 0 to exactly 0; setting 0 again does not repeat it.
    if (value == 0.0f && old > 0.0f && eventTrigger) eventTrigger->onAmmoOut.Invoke();
    ammunition = value;
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}): ammunition {}", gameObject().name(), unitId, value));
}

void UnitController::AddAmmo(float delta) {
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}): ammunition {:+}", gameObject().name(), unitId, delta));
    if (delta < 0.0f && stats->GetSide() == 0 && stats->GetUnlimitedAmmunition()) return;
    const float factor = stats->GetAmmunitionFactorEnabled() ? stats->GetAmmunitionFactor() : 1.0f;
    // The factor scales losses as well as gains: -4 with a factor of 1.5 takes a unit from 10 to
    // 4.
    SetAmmo(Mathf::Clamp(ammunition + delta * factor, 0.0f, stats->GetMaxAmmunition()));
    if (logDetails) engine::Debug::Log(fmt::format("unit {} ({}): ammunition now {}", gameObject().name(), unitId, ammunition));
}

bool UnitController::TakeFire(UnitController* attacker, float strength, float hitChance) {
    if (attacker) {
        const bool known = std::any_of(observedUnits.begin(), observedUnits.end(),
                                       [&](const engine::Ref<UnitController>& u) { return u.get() == attacker; });
        // The radio report, the events and the AI call come only when the attacker was not yet
        // observed, so steady fire does not repeat them while it stays in `observedUnits`.
        if (!known) {
            observedUnits.emplace_back(attacker);
            const bool hasRecord = std::any_of(contacts.begin(), contacts.end(),
                                               [&](const ContactRecord& r) { return r.unit.get() == attacker; });
            if (!attacker->stats->GetNonCombatant() && !hasRecord) AddContact(*attacker, Confirmation::Confirmed);
            if (radio) radio->ReportUnderFire(*attacker);
            if (eventTrigger) {
                if (attacker->stats->GetSide() == stats->GetSide()) eventTrigger->onFiredAtBySameSide.Invoke();
                eventTrigger->OnFiredAt(*attacker, *this);
            }
            if (ai) ai->OnAttackedBy(*attacker);
        }
    }
    underFireTimer = 0.0f;
    if (stance != Stance::OpenFire && stance != Stance::FallBack && !stats->GetMovesUnderFire()) StopMoving(false);
    concealed = false;
    // If either value is missing, the chance comes from the attacker, while a positive strength is
    // kept: strength 3 with chance 0 becomes 3 with its accuracy, and strength 0 with chance 0.5
    // becomes its firepower with its accuracy. Without an attacker the chance is 0.
    if (strength <= 0.0f || hitChance <= 0.0f) {
        if (strength <= 0.0f) strength = attacker ? attacker->firepower : 0.0f;
        hitChance = attacker ? attacker->stats->GetAccuracy() : 0.0f;
    }
    return RollHit(attacker, true, strength, hitChance);
}

// Hits when strength times chance beats a random share, 0.1 to 1, of the protection. Strength 2
// after superiority and chance 0.3 make 0.6: against protection 1 a draw below 0.6 hits, against
// protection 8 none does, since the lowest draw already gives 0.8.
bool UnitController::RollHit(UnitController* attacker, bool report, float strength, float hitChance) {
    RefreshCombatValues();
    const float s = ApplySuperiority(attacker, *this, strength);
    const float r = engine::Random::Range(0.1f, 1.0f);
    if (s * hitChance > r * protection) {
        Hit(attacker, report);
        return true;
    }
    return false;
}

void UnitController::Hit(UnitController* attacker, bool report) {
    if (immune || (stats->GetSide() == 0 && stats->GetInvulnerable()) || IsDestroyed()) return;
    if (transporter) transporter->ShareHit(attacker);
    if (members <= 0) return;
    // A hit counts as one member's part of the strength before the loss: 0.25 with four members,
    // 0.5 with two. The check above keeps the divisor from being 0.
    const float share = 1.0f / static_cast<float>(members);
    damageTaken += share;
    if (attacker) {
        attacker->damageDealt += share;
        attacker->CreditHitOn(*this);
    }
    // A wounded-only unit skips the draw; otherwise a kill chance of 0.2 makes draws up to 0.2
    // kill and the rest wound.
    if (!stats->GetWoundedOnly() && engine::Random::Range(0.0f, 1.0f) <= stats->GetKillChance()) {
        ApplyKillingHit(report);
        return;
    }
    ApplyWoundingHit(report);
}

void UnitController::CreditHitOn(UnitController& target) {
    if (stats->GetSide() != 0 || target.stats->GetSide() != 1) return;
    if (eventTrigger) eventTrigger->onEnemyHit.Invoke();
    UnitCampaign::Get().AwardUnitPointsFixed(stats->unitId);
}

void UnitController::ApplyKillingHit(bool report) {
    if (members <= 0) return;
    if (UnitCampaign::Get().IsActive() && UnitCampaign::Get().IsUnitWithoutFreeSoldier(stats->unitId)) {
        engine::Debug::LogWarning(fmt::format("unit {} ({}) has no soldier left to fight", gameObject().name(), unitId));
        Destroy();
    }
    KillMemberNow(report);  // the hit that destroyed it still counts its own loss
    UnitCampaign::Get().KillSoldiers(stats->unitId, SoldiersPerMember());
}

// Takes the same steps as ApplyKillingHit, also going on after Destroy, but removes the member
// through LoseMemberNow and has the campaign wound the soldiers.
void UnitController::ApplyWoundingHit(bool report) {
    if (members <= 0) return;
    if (UnitCampaign::Get().IsActive() && UnitCampaign::Get().IsUnitWithoutFreeSoldier(stats->unitId)) {
        engine::Debug::LogWarning(fmt::format("unit {} ({}) has no soldier left to fight", gameObject().name(), unitId));
        Destroy();
    }
    LoseMemberNow(report);
    UnitCampaign::Get().WoundSoldiers(stats->unitId, SoldiersPerMember());
}

bool UnitController::OpenFire() {
    if (firepower <= 0.0f) return false;
    UnitController* nearest = nullptr;
    float best = 0.0f;
    for (const ContactRecord& r : contacts) {
        UnitController* u = r.unit.get();
        if (!u || !IsOpposedTo(*u)) continue;
        const float d = Vector3::Distance(Position(), u->Position());
        if (!nearest || d < best) {
            nearest = u;
            best = d;
        }
    }
    // Stored even when null, so a failed search clears the earlier target but leaves the stance as
    // it was.
    fireTarget = nearest;
    if (!nearest) return false;
    stance = Stance::OpenFire;
    modeValue = 0;
    RefreshCombatValues();
    ClearBodyHalt();
    const Vector3 here = Position();
    const Vector3 there = nearest->Position();
    engine::GameObject* marker = destinationMarker.get();
    if (IsInFireRange(nearest)) {
        if (marker) marker->transform().SetPosition((here + there) * 0.5f);
    } else {
        SetSpeedIndex(SpeedIndex::Fast);
        // Stops at 90% of the fire range from the target, on the line towards this unit, which
        // leaves a margin. With the target 100 away, a range of 50 and scale 1, the point lies 45
        // from the target and 55 from here.
        const Vector3 approach = there + Vector3::ClampMagnitude(here - there, 0.9f * fireRange * MapGrid::GetMapScale());
        if (marker) {
            marker->transform().SetPosition(approach);
            destination = marker->transform().position();
        } else {
            destination = approach;
        }
        moving = MoveState::Moving;
    }
    return true;
}

// Unlike OpenFire, heads for the target's own position with no stand-off, and tests neither
// firepower nor range. Without an observed unit nothing changes.
void UnitController::AttackNearestObserved() {
    UnitController* nearest = FindNearestObserved();
    if (!nearest) return;
    fireTarget = nearest;
    stance = Stance::OpenFire;
    modeValue = 0;
    RefreshCombatValues();
    ClearBodyHalt();
    const Vector3 there = nearest->Position();
    if (engine::GameObject* marker = destinationMarker.get()) {
        marker->transform().SetPosition(there);
        destination = marker->transform().position();
    } else {
        destination = there;
    }
    moving = MoveState::Moving;
}

void UnitController::FallBackFromAttacker() {
    stance = Stance::FallBack;
    RefreshCombatValues();
    ClearBodyHalt();
    const Vector3 here = Position();
    Vector3 d{};
    if (!observedUnits.empty() && observedUnits.front()) d = (here - observedUnits.front()->Position()).normalized();
    // Zero when nothing is observed, the first entry is gone or both units share a spot; a random
    // horizontal direction then stands in, or the unit would have nowhere to go.
    if (d.sqrMagnitude() == 0.0f) {
        const float a = engine::Random::Range(0.0f, 1.0f);
        const float b = engine::Random::Range(0.0f, 1.0f);
        d = Vector3{a, 0.0f, b}.normalized();
    }
    const Vector3 point = here + d * (weaponRange * MapGrid::GetMapScale());
    if (engine::GameObject* marker = destinationMarker.get()) {
        marker->transform().SetPosition(point);
        destination = marker->transform().position();
    } else {
        destination = point;
    }
    moving = MoveState::Moving;
}

void UnitController::StartFireEffect() {
    UnitController* target = engagementTarget.get();
    if (!target) return;
    fireEffectPending = true;
    fireEffectIntensity = 1.0f;
    // A target without its own effect object is aimed at where it stands.
    fireEffectPoint = target->fireEffect ? target->fireEffect->transform().position() : target->Position();
    fireEffectCount = Mathf::RoundToInt(firepower * static_cast<float>(members));
    fireEffectScale = 1.0f;
    PlayFireEffect();
}

void UnitController::PlayFireEffect() {
    engine::GameObject* effect = fireEffect.get();
    if (!effect) return;
    const Vector3 from = effect->transform().position();
    const Vector3 to = fireEffectPoint - from;
    if (to.sqrMagnitude() > 0.0f) effect->transform().SetRotation(engine::Quaternion::LookRotation(to));
    fireEffectRate = Mathf::Clamp(static_cast<float>(fireEffectCount), 1.0f, 90.0f);
    // Long enough to cover the distance: 120 at speed 60 gives 2. A start speed of 0 gives 0
    // instead of a division by zero.
    fireEffectLifetime = fireEffectStartSpeed > 0.0f ? Vector3::Distance(Position(), fireEffectPoint) / fireEffectStartSpeed : 0.0f;
    fireEffectSize = fireEffectStartSize * fireEffectScale;
    fireEffectPlays += 1;
}

// Needs no engagement target. Without an effect object the values are still stored, but no play is
// counted.
void UnitController::PlayFireEffectAt(int count, float x, float y, float z, float scale) {
    fireEffectPending = true;
    fireEffectIntensity = 1.0f;
    fireEffectPoint = {x, y, z};
    fireEffectCount = count;
    fireEffectScale = scale;
    PlayFireEffect();
}

}  // namespace game
