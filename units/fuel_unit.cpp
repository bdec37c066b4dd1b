/*
 * Lowers the fuel level step by step and reports when it crosses a limit. Tick works out the next
 * level beside the current one, compares the two, and only then stores the result. Supply and
 * status changes go through SetFuel, which raises no report.
 */
#include "units/fuel_unit.h"

#include <fmt/format.h>

#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"
#include "units/unit_radio.h"

namespace game {

void FuelUnit::Init(UnitController& owner) {
    unit = &owner;
    if (owner.GetStats()) fuel = owner.GetStats()->GetMaxFuel();
}

bool FuelUnit::HasFuel() const { return fuel > 0.0f; }

void FuelUnit::SetFuel(float value) {
    // Before set-up there is no unit to ask, so the value is taken as given.
    if (unit && unit->GetStats() && unit->GetStats()->GetNoConsumption()) return;
    fuel = value;
}

float FuelUnit::FuelUseDivisor() {
    const float divisor = unit->GetStats()->GetFuelUseDivisor();
    if (divisor > 0.0f) return divisor;
    if (!divisorLogged_) {
        divisorLogged_ = true;
        engine::Debug::LogError(fmt::format("FuelUnit on {}: fuel-use divisor {} is not above 0; it counts as 1",
                                            gameObject().path(), divisor));
    }
    return 1.0f;
}

void FuelUnit::Tick() {
    if (!unit) return;
    if (!SetUpComplete("FuelUnit", !stats ? "stats asset" : !unit->GetStats() ? "stats view" : nullptr)) return;
    const QX_UniversalStatsSO& view = *unit->GetStats();
    if (stats->consumesWhileMoving) consuming = unit->GetMoving() == MoveState::Moving;
    if (view.GetNoConsumption() || !consuming) return;
    // With rate 0.001, divisor 2 and a game step of 10, the level drops by 0.005.
    nextFuel = engine::Mathf::Clamp(fuel - stats->consumptionRate / FuelUseDivisor() * UnitController::GameStep(), 0.0f,
                                    view.GetMaxFuel());
    UnitRadio* radio = unit->GetRadio();
    if (radio) {
        const float low = radio->GetLowSupplyThreshold();
        // Comparing old and new levels gives one report per crossing: with a threshold of 0.2,
        // going from 0.21 to 0.19 reports, and from 0.19 to 0.18 does not.
        if (fuel > low && nextFuel <= low) {
            radio->ReportFuelLow();
            onLow.Invoke();
        }
    }
    if (fuel > 0.0f && nextFuel <= 0.0f) {
        if (radio) radio->ReportOutOfFuel();
        onEmpty.Invoke();
    }
    // Stored last because both crossing tests need the old level, which GetFuel still returns
    // while listeners run.
    fuel = nextFuel;
}

void FuelUnit::CaptureStatus(UnitStatus& s) const {
    s.fuelLevel = GetFuel();
}

void FuelUnit::ApplyStatus(const UnitStatus& s) {
    SetFuel(s.fuelLevel);
}

void FuelUnit::ApplyReplayStatus(const UnitStatus& s) {
    SetFuel(s.fuelLevel);
}

}  // namespace game
