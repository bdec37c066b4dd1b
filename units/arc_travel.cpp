/*
 * Flies a unit out to an ordered point, holds it there and brings it back, with outbound,
 * loitering and returning marking the phase. SetTarget fixes the aim point and StartFlight opens
 * the outbound leg; from there Tick drives the flight through Arrive and LeaveTarget. Both legs
 * share legElapsed and flightTime, so the start of a leg sets both afresh. Init must come first,
 * since it stores the unit and the home point where the return leg ends.
 */
#include "units/arc_travel.h"

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "units/unit_controller.h"
#include "units/unit_radio.h"

namespace game {

namespace {

// Seen from nowhere and reaching nothing while away from a target (0 would mean "no override").
constexpr float kAwaySight = 1.0f;
constexpr float kAwayWeapon = 1.0f;

}  // namespace

// Needs a speed above zero. A distance of 5000 at speed 10 takes 500 s, while 600 at speed 10
// would take 60 s and is raised to 120. The lower bound also keeps Tick from dividing by zero.
float ArcTravel::LegTime(float distance, float speed) {
    return engine::Mathf::Clamp(distance / speed, kMinFlightTime, kMaxFlightTime);
}

// A missing unit gives null without a log line; missing reconStats is logged once. Callers stop on
// null, which is why Arrive and LeaveTarget can use the unit unchecked.
UnitController* ArcTravel::FlyingUnit() {
    if (!unit) return nullptr;
    if (unit->GetStats() && unit->GetStats()->reconStats) return unit.get();
    if (!faultLogged_) {
        faultLogged_ = true;
        engine::Debug::LogError(
            fmt::format("ArcTravel on {}: the unit's stats have no reconStats; it cannot fly", unit->gameObject().name()));
    }
    return nullptr;
}

void ArcTravel::Init(UnitController& owner, bool) {
    unit = &owner;
    UnitController* u = FlyingUnit();
    if (!u) return;
    if (u->GetStats()->GetReconReadyAtStart()) cooldownTimer = u->GetStats()->GetReconCooldown();
    home = u->Position();
    u->SetRangeOverrides(kAwaySight, kAwayWeapon, 0.0f);
}

void ArcTravel::SetTarget(const GridSquare& square) {
    UnitController* u = FlyingUnit();
    if (!u) return;
    const std::optional<engine::Vector3> centre = MapGrid::SquareToWorld(square);
    if (!centre) return;
    requestedPoint = *centre;
    aimPoint = requestedPoint;
    if (u->GetStats()->GetGridOrders()) {
        const std::optional<GridSquare> own = MapGrid::WorldToSquare({requestedPoint.x, 0.0f, requestedPoint.z});
        if (own) {
            // If either conversion fails, the aim point stays at the centre of the ordered square.
            if (const auto scattered = MapGrid::SquareToWorld(UnitController::ScatterSquare(*own, *u))) aimPoint = *scattered;
        }
    }
    StartFlight();
}

void ArcTravel::StartFlight() {
    UnitController* u = FlyingUnit();
    if (!u) return;
    const QX_UniversalStatsSO& s = *u->GetStats();
    // The cooldown timer restarts with the return leg, not at departure, so an order given on the
    // outbound leg or over the target can pass this test and redirect the unit from where it is.
    if (!s.GetReconOrderable() || cooldownTimer < s.GetReconCooldown()) {
        if (UnitRadio* radio = u->GetRadio()) radio->ReportArcTravelUnavailable();
        return;
    }
    LeaveTarget(false);
    outbound = true;
    legStart = u->Position();
    flightTime = LegTime(engine::Vector3::Distance(aimPoint, legStart), s.GetReconSpeed());
    legElapsed = 0.0f;
    if (UnitRadio* radio = u->GetRadio()) radio->ReportArcTravelStarted();
}

void ArcTravel::Tick(bool) {
    UnitController* u = FlyingUnit();
    if (!u) return;
    const QX_UniversalStatsSO& s = *u->GetStats();
    const float step = UnitController::GameStep();
    if (outbound) {
        if (legElapsed >= flightTime) {
            Arrive();
        } else {
            legElapsed += step;
            PlaceAt(engine::Vector3::Slerp(legStart, aimPoint, legElapsed / flightTime));
        }
    }
    if (returning) {
        if (legElapsed >= flightTime) {
            returning = false;
        } else {
            legElapsed += step;
            PlaceAt(engine::Vector3::Slerp(aimPoint, home, legElapsed / flightTime));
        }
    }
    if (loitering) {
        if (loiterElapsed >= s.GetReconLoiterTime()) {
            // A return leg set up here first moves the unit on the next tick, because the return
            // block has already run.
            LeaveTarget(true);
        } else {
            loiterElapsed += step;
        }
    }
    const float cooldown = s.GetReconCooldown();
    if (cooldownTimer < cooldown) {
        cooldownTimer = engine::Mathf::Clamp(cooldownTimer + step, 0.0f, cooldown);
        // Clamp returns the bound itself, so the exact comparison holds, and the test above lets
        // it be reached once per cooldown, giving one report.
        if (cooldownTimer == cooldown) {
            if (UnitRadio* radio = u->GetRadio()) radio->ReportNoPendingOrder();
        }
    }
}

void ArcTravel::Arrive() {
    outbound = false;
    loitering = true;
    if (UnitRadio* radio = unit->GetRadio()) radio->ReportArcTravelOnTarget();
    unit->SetRangeOverrides(unit->GetStats()->GetSightRange(), unit->GetStats()->GetWeaponRange(), 0.0f);
}

void ArcTravel::LeaveTarget(bool withReturn) {
    loitering = false;
    if (withReturn) {
        if (UnitRadio* radio = unit->GetRadio()) radio->ReportArcTravelReturning();
        cooldownTimer = 0.0f;
        loiterElapsed = 0.0f;
        returning = true;
        flightTime = LegTime(engine::Vector3::Distance(home, aimPoint), unit->GetStats()->GetReconSpeed());
        legElapsed = 0.0f;
    }
    unit->SetRangeOverrides(kAwaySight, kAwayWeapon, 0.0f);
}

void ArcTravel::PlaceAt(engine::Vector3 p) { unit->SetPosition(p.x, p.y, p.z); }

void ArcTravel::CaptureStatus(UnitStatus& s) const {
    s.arcCooldownTimer = GetCooldownTimer();
    s.arcLoiterElapsed = GetLoiterElapsed();
    s.arcLoitering = IsLoitering();
}

// Tick goes on from these values: with a loiter time of 300 s and 200 s restored, a loitering unit
// stays about 100 s more.
void ArcTravel::ApplyStatus(const UnitStatus& s) {
    SetCooldownTimer(s.arcCooldownTimer);
    SetLoiterElapsed(s.arcLoiterElapsed);
    SetLoitering(s.arcLoitering);
}

}  // namespace game
