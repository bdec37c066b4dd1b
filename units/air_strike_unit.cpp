/*
 * Takes a called air strike from order to last pass as a small state machine driven by game time.
 * SetTarget and FireAt set the aim point and hand over to Fire, which accepts or refuses the call.
 * Tick carries an accepted call through the approach into BeginStrike and on to the passes, with
 * approaching and striking holding the phase, while readiness refills alongside. Init has to run
 * first, since the steps read their values through the unit's stats.
 */
#include "units/air_strike_unit.h"

#include <cmath>

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "units/impact_hooks.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_radio.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

void AirStrikeUnit::Init(UnitController& owner) {
    unit = &owner;
    if (!Configured("set-up")) return;
    const QX_UniversalStatsSO& s = *owner.GetStats();
    if (s.GetAirStrikeReadyAtStart()) readiness = s.GetAirStrikeCooldown();
    available = s.GetAirStrikeAvailableAtStart();
}

// The tests run left to right, so the stats are read just when the unit exists. One flag serves
// all callers: after the first error, later faults are refused silently.
bool AirStrikeUnit::Configured(const char* what) const {
    if (unit && unit->GetStats() && unit->GetStats()->airStrikeStats) return true;
    if (faultLogged_) return false;
    faultLogged_ = true;
    engine::Debug::LogError(fmt::format("AirStrikeUnit on {}: no {}; {} skipped", gameObject().name(),
                                        !unit ? "unit" : !unit->GetStats() ? "stats view" : "airStrikeStats in the stats view", what));
    return false;
}

void AirStrikeUnit::Tick() {
    if (!unit || !unit->GetStats() || !unit->GetStats()->airStrikeStats) {
        if (approaching || striking) Configured("tick");
        return;
    }
    const QX_UniversalStatsSO& s = *unit->GetStats();
    const float step = UnitController::GameStep();
    if (approaching) {
        // BeginStrike sets striking, so the block below already runs in the same tick.
        if (delayTimer >= s.GetAirStrikeDelay()) {
            BeginStrike();
        } else {
            delayTimer += step;
        }
    }
    if (striking) {
        if (roundTimer >= s.GetAirStrikeRoundInterval()) {
            Pass();
            // The step of this tick counts towards the next interval. With an interval of 1 s and
            // steps of 0.25 s the timer goes 0.25, 0.5, 0.75, 1.0, and the next pass falls on the
            // fourth tick after this one.
            roundTimer = step;
        } else {
            roundTimer += step;
        }
    }
    const float cooldown = s.GetAirStrikeCooldown();
    if (readiness < cooldown) readiness = Mathf::Clamp(readiness + step, 0.0f, cooldown);
}

void AirStrikeUnit::SetTarget(const GridSquare& square) {
    if (!Configured("strike order")) return;
    const std::optional<Vector3> point = MapGrid::SquareToWorld(square);
    if (!point) {
        engine::Debug::LogWarning(fmt::format("AirStrikeUnit on {}: no map grid; strike order ignored", gameObject().name()));
        return;
    }
    requestedPoint = *point;
    aimPoint = unit->ResolveAimPoint(*point);
    Fire();
}

void AirStrikeUnit::FireAt(float x, float y, float z) {
    aimPoint = {x, y, z};
    Fire();
}

void AirStrikeUnit::Fire() {
    if (!Configured("call")) return;
    const QX_UniversalStatsSO& s = *unit->GetStats();
    UnitRadio* radio = unit->GetRadio();
    // A single-use strike is spent from BeginStrike on, not from the call, so it can still be
    // called to another point during the approach if the cooldown allows it.
    const bool canTake = (!s.GetAirStrikeSingleUse() || !hasStruck) && !striking && available;
    if (canTake && readiness >= s.GetAirStrikeCooldown() && MapGrid::IsInsideMap(aimPoint)) {
        approaching = true;
        delayTimer = 0.0f;
        // The cooldown runs from the accepted call and through the approach: with a delay of 360 s
        // and a cooldown of 600 s, about 240 s are left when the strike begins.
        readiness = 0.0f;
        if (radio) radio->ReportAirStrikeUnderway();
        onCallAccepted.Invoke();
        return;
    }
    if (radio) radio->ReportAirStrikeUnavailable();
}

void AirStrikeUnit::BeginStrike() {
    approaching = false;
    striking = true;
    roundsFired = 0;
    hasStruck = true;
    if (UnitRadio* radio = unit->GetRadio()) radio->ReportAirStrikeOnTarget();
    const Vector3 p = aimPoint;
    for (const auto& u : UnitRegistry::FindUnitsInRadius(false, true, false, p.x, p.y, p.z,
                                                          unit->GetStats()->GetAirStrikeWarningRadius())) {
        if (u) u->RaiseWarning(*unit);
    }
    onStrikeBegins.Invoke();
}

void AirStrikeUnit::Pass() {
    UnitController& caller = *unit;
    const QX_UniversalStatsSO& s = *caller.GetStats();
    // The call after the last round closes the strike: with 6 rounds, the seventh call reports
    // completion, one interval after the sixth pass, and hits nothing.
    if (roundsFired >= s.GetAirStrikeRounds()) {
        striking = false;
        if (UnitRadio* radio = caller.GetRadio()) radio->ReportAirStrikeComplete();
        onStrikeEnds.Invoke();
        return;
    }
    caller.RefreshCombatValues();
    bool friendly = false;
    bool enemy = false;
    const Vector3 p = aimPoint;
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(false, true, false, p.x, p.y, p.z, s.GetAirStrikeRadius())) {
        UnitController* u = ref.get();
        if (!u || !u->GetStats()) continue;
        if (u == &caller) {
            // The caller inside its own strike is hit like any unit, without becoming its own
            // attacker (no observed unit, contact, report or halt on itself).
            u->RollHit(nullptr, true, caller.firepower, s.GetAccuracy());
        } else {
            u->TakeFire(&caller, 0.0f, 0.0f);
        }
        enemy = enemy || u->GetStats()->GetSide() == 1;
        friendly = friendly || u->GetStats()->GetSide() == 0;
    }
    ++roundsFired;
    RaiseImpact(ImpactKind::AirStrikePass, p);
    // Enemies alone raise no event; a pass that finds both sides raises onFriendlyHit first, then
    // onMixedHit.
    if (friendly) {
        onFriendlyHit.Invoke();
        if (enemy) onMixedHit.Invoke();
    }
}

void AirStrikeRandomTarget::Fire() {
    armed = true;
    Try();
}

void AirStrikeRandomTarget::Try() {
    if (onlyWhenActive && !gameObject().activeInHierarchy()) return;
    if (!armed) return;
    const float angle = engine::Random::Range(0.0f, 6.2831855f);
    // The distance is drawn evenly, not the area, so points gather near the centre: with a radius
    // of 100, about half fall within 50, which is a quarter of the circle.
    const float r = engine::Random::Range(0.0f, radius);
    if (!airStrike) {
        engine::Debug::LogError(fmt::format("AirStrikeRandomTarget on {}: no air-strike unit", gameObject().name()));
        return;
    }
    const Vector3 p = transform().position() + Vector3{std::sin(angle) * r, 0.0f, std::cos(angle) * r} * MapGrid::GetMapScale();
    airStrike->FireAt(p.x, p.y, p.z);
}

}  // namespace game
