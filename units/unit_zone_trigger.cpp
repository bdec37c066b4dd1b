/*
 * Turns collider enter and exit events into a protection factor on the unit, then forwards them to
 * the arrival triggers gathered at awake.
 */
#include "units/unit_zone_trigger.h"

#include "mission/unit_arrival_trigger.h"
#include "platform/physics/collider.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {

void UnitZoneTrigger::Awake() {
    // Emptied first so that a repeated call cannot list a trigger twice.
    companions.clear();
    for (UnitArrivalTrigger* t : gameObject().GetComponents<UnitArrivalTrigger>()) companions.emplace_back(t);
}

bool UnitZoneTrigger::Skips(const UnitController& unit) const {
    // A unit without a transportable is never skipped.
    return skipCarried && unit.GetTransportable() && unit.GetTransportable()->IsCarried();
}

void UnitZoneTrigger::UnitEntered(UnitController& unit) {
    if (Skips(unit)) return;
    // Set before the companions run, so they meet the unit with its new factor.
    unit.SetZoneProtectionFactor(protectionFactor);
    for (const auto& c : companions) {
        if (c) c->OnUnitEntered(unit);
    }
}

void UnitZoneTrigger::UnitLeft(UnitController& unit) {
    if (Skips(unit)) return;
    unit.SetZoneProtectionFactor(1.0f);
    for (const auto& c : companions) {
        if (c) c->OnUnitLeft(unit);
    }
}

void UnitZoneTrigger::OnTriggerEnter(engine::Collider& other) {
    // Colliders with no UnitController on their own object are ignored.
    if (UnitController* unit = other.gameObject().GetComponent<UnitController>()) UnitEntered(*unit);
}

void UnitZoneTrigger::OnTriggerExit(engine::Collider& other) {
    if (UnitController* unit = other.gameObject().GetComponent<UnitController>()) UnitLeft(*unit);
}

}  // namespace game
