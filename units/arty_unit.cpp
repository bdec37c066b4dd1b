/*
 * Fires artillery missions of several rounds at a point and governs the reload between them.
 * SetTarget turns a grid square into an aim point and passes it to CheckOrder, which either
 * refuses or sets firePoint, firing and the round count. Tick advances the reload and, while
 * firing is set, hands over to FireMissionStep, which spaces the rounds and calls FireRound for
 * each. Completing a mission empties the reload timer, so the next order has to wait. A separate
 * component sends random points straight to CheckOrder.
 */
#include "units/arty_unit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "mission/scene_registry.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "units/impact_hooks.h"
#include "units/qx_universal_stats_so.h"
#include "units/transportable.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_radio.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

// The battery starts loaded, so its first order need not wait; as the timer is already full, Tick
// sends no ready report for it.
void ArtyUnit::Init(UnitController& owner) {
    unit = &owner;
    if (Configured("set-up")) reloadTimer = owner.GetStats()->GetArtyReload();
}

bool ArtyUnit::Configured(const char* what) const {
    if (unit && unit->GetStats() && unit->GetStats()->artyStats) return true;
    if (faultLogged_) return false;
    faultLogged_ = true;
    engine::Debug::LogError(fmt::format("ArtyUnit on {}: no {}; {} skipped", gameObject().name(),
                                        !unit ? "unit" : !unit->GetStats() ? "stats view" : "artyStats in the stats view", what));
    return false;
}

void ArtyUnit::Tick() {
    if (!Configured("tick")) return;
    const QX_UniversalStatsSO& s = *unit->GetStats();
    const float step = UnitController::GameStep();
    const float reload = s.GetArtyReload();
    reloaded = false;
    nextReloadTimer = Mathf::Clamp(reloadTimer + step, 0.0f, reload);
    // True on the one tick that fills the timer: with a reload of 30 s, a timer at 29.9 and a step
    // of 0.2, the clamp gives exactly 30. A timer that was already full does not count, so the
    // event is not repeated.
    if (reloadTimer < reload && nextReloadTimer == reload) reloaded = true;
    reloadTimer = nextReloadTimer;
    if (reloaded) {
        onReloaded.Invoke();
        if (UnitRadio* radio = unit->GetRadio()) {
            if (unit->GetAmmo() > 0.0f) {
                radio->ReportArtyReady();
            } else {
                radio->ReportAmmoCritical();
            }
        }
    }
    if (firing) FireMissionStep(step);
}

void ArtyUnit::FireMissionStep(float step) {
    const QX_UniversalStatsSO& s = *unit->GetStats();
    // roundsFired holds the number of the next round, starting at 1, so with 6 rounds the mission
    // ends when it reaches 7. The test stands before the timer, so that happens on the tick after
    // the last round, without another interval.
    if (s.GetArtyRounds() < roundsFired) {
        if (UnitRadio* radio = unit->GetRadio()) radio->ReportFireMissionComplete();
        unit->SetCombatState(CombatState::None);
        reloadTimer = 0.0f;
        firing = false;
        onMissionComplete.Invoke();
    } else if (roundTimer > 0.0f) {
        roundTimer -= step;
    } else {
        roundTimer = s.GetArtyRoundInterval() - step;
        FireRound();
    }
}

void ArtyUnit::FireRound() {
    UnitController& battery = *unit;
    const QX_UniversalStatsSO& s = *battery.GetStats();
    const Vector3 p = firePoint;
    if (battery.logDetails) {
        engine::Debug::Log(fmt::format("unit {} ({}): round {} of {} at ({:.3f}, {:.3f}, {:.3f})", battery.gameObject().name(),
                                       battery.GetId(), roundsFired, s.GetArtyRounds(), p.x, p.y, p.z));
    }
    nearUnits.clear();
    hitUnits.clear();
    const float blast = s.GetArtyBlastRadius();
    // These units come from a circle of blast plus warningMargin. Being in this list alone does
    // not raise the friendly-fire event; the unit must be in the hit list as well.
    for (const auto& u : UnitRegistry::FindUnitsInRadius(false, true, false, p.x, p.y, p.z, blast + warningMargin)) {
        if (u && u->GetStats() && u->GetStats()->GetSide() == 0) nearUnits.push_back(u);
    }
    const float damage = s.GetArtyRoundDamage();
    for (const auto& ref : UnitRegistry::FindUnitsInRadius(false, true, false, p.x, p.y, p.z, blast)) {
        UnitController* u = ref.get();
        if (!u || !u->GetStats()) continue;
        // Each unit in the blast is fired on once per battery member, so 4 members give 4 attempts
        // per round. The count is read again on each turn, so the loop follows it if it changes.
        for (int m = 0; m < battery.GetMembers(); ++m) {
            if (u == &battery) {
                // Its own round hits the battery like any unit, but it does not become its own
                // attacker (no observed unit, contact, report or halt on itself).
                u->RollHit(nullptr, true, damage, s.GetAccuracy());
            } else {
                u->TakeFire(&battery, damage, 0.0f);
            }
            battery.PlayFireEffectAt(battery.GetMembers(), p.x, p.y, p.z, 5.0f);
        }
        if (u->GetStats() && u->GetStats()->GetSide() == 0) hitUnits.push_back(ref);
    }
    const bool friendlyFire = std::any_of(nearUnits.begin(), nearUnits.end(), [&](const engine::Ref<UnitController>& n) {
        return std::any_of(hitUnits.begin(), hitUnits.end(), [&](const engine::Ref<UnitController>& h) { return h.get() == n.get(); });
    });
    if (friendlyFire) onFriendlyFire.Invoke();
    RaiseImpact(ImpactKind::ArtilleryRound, p);
    const int rounds = s.GetArtyRounds();
    // Spreads the cost of a mission over its rounds: a use of 12 over 6 rounds takes 2 each time.
    // An order accepted with 0 rounds is ended by FireMissionStep before it gets here, so it does
    // not divide by zero.
    battery.AddAmmo(-(s.GetArtyAmmunitionUse() / static_cast<float>(rounds)));
    ++roundsFired;
}

void ArtyUnit::SetTarget(const GridSquare& square) {
    if (!Configured("fire order")) return;
    const std::optional<Vector3> point = MapGrid::SquareToWorld(square);
    if (!point) {
        engine::Debug::LogWarning(fmt::format("ArtyUnit on {}: no map grid; fire order ignored", gameObject().name()));
        return;
    }
    requestedPoint = *point;
    aimPoint = unit->ResolveAimPoint(*point);
    CheckOrder(aimPoint.x, aimPoint.y, aimPoint.z);
}

// The first failing test decides the report, so a battery still reloading says so even if the
// target is also out of range. Without a radio the refusal is silent. An order that passes during
// a mission moves firePoint and starts the round count again.
void ArtyUnit::CheckOrder(float x, float y, float z) {
    if (!Configured("fire order")) return;
    const QX_UniversalStatsSO& s = *unit->GetStats();
    UnitRadio* radio = unit->GetRadio();
    const Vector3 p{x, y, z};
    const float d = Vector3::Distance(unit->Position(), p);
    const float scale = MapGrid::GetMapScale();
    const auto refuse = [&](void (UnitRadio::*report)()) {
        if (radio) (radio->*report)();
    };
    if (reloadTimer < s.GetArtyReload()) return refuse(&UnitRadio::ReportArtyReloading);
    if (d > s.GetArtyMaxRange() * scale) return refuse(&UnitRadio::ReportArtyTargetOutOfRange);
    // Keeps the target at least two blast radii away: with a blast radius of 100 and a scale of 1,
    // 199 is refused and 200 passes.
    if (d < 2.0f * s.GetArtyBlastRadius() * scale) return refuse(&UnitRadio::ReportArtyTargetOutOfRange);
    if (unit->GetAmmo() <= 0.0f) {
        refuse(&UnitRadio::ReportArtyNoAmmo);
        onNoAmmunition.Invoke();
        return;
    }
    if (!MapGrid::IsInsideMap(p)) return refuse(&UnitRadio::ReportArtyTargetOutOfRange);
    if (Transportable* t = unit->GetTransportable(); t && t->IsCarried()) return refuse(&UnitRadio::ReportUnableNow);
    firePoint = p;
    firing = true;
    roundsFired = 1;
    roundTimer = 0.0f;
    onOrderAccepted.Invoke();
    if (radio) radio->ReportArtyOrderAccepted();
}

// Grid-order units answer with the centre of the ordered square, not the point fired at, which
// ResolveAimPoint may have moved.
Vector3 ArtyUnit::GetTargetPoint() const {
    return unit && unit->GetStats() && unit->GetStats()->GetGridOrders() ? requestedPoint : firePoint;
}

// Breaks off a mission without a report or event and leaves half the reload to run: 30 s of 60.
void ArtyUnit::ResetReload() {
    if (!Configured("reload reset")) return;
    firing = false;
    reloadTimer = unit->GetStats()->GetArtyReload() * 0.5f;
}

void ArtyRandomTarget::Fire() {
    armed = true;
    Try();
}

void ArtyRandomTarget::FireIfGated() {
    if (gateOpen) Fire();
}

// armed stays set after an order, so a later Try draws a new point. CheckOrder may refuse the
// point, and nothing here retries it.
void ArtyRandomTarget::Try() {
    if (onlyWhenActive && !gameObject().activeInHierarchy()) return;
    if (!armed) return;
    const float angle = engine::Random::Range(0.0f, 6.2831855f);
    const float r = engine::Random::Range(0.0f, radius);
    const Vector3 offset = Vector3{std::sin(angle) * r, 0.0f, std::cos(angle) * r} * MapGrid::GetMapScale();
    const Vector3 centre = (origin ? origin->transform().position() : transform().position()) + offset;
    if (!artillery) {
        engine::Debug::LogError(fmt::format("ArtyRandomTarget on {}: no battery", gameObject().name()));
        return;
    }
    artillery->CheckOrder(centre.x, centre.y, centre.z);
}

void ArtyUnit::CaptureStatus(UnitStatus& s) const {
    s.artyReloadTimer = GetReloadTimer();
    s.artyFiring = IsFiring();
    s.artyRoundsFired = GetRoundsFired();
}

void ArtyUnit::ApplyStatus(const UnitStatus& s) {
    SetReloadTimer(s.artyReloadTimer);
    SetFiring(s.artyFiring);
    SetRoundsFired(s.artyRoundsFired);
}

}  // namespace game
