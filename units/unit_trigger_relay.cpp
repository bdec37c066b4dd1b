/*
 * Hands a unit to its patrol route; with either missing, starting and resuming do nothing.
 */
#include "units/unit_trigger_relay.h"

#include "units/patrol_route.h"
#include "units/unit_controller.h"

namespace game {

void UnitTriggerRelay::SetUnit(UnitController& owner) { unit = &owner; }

void UnitTriggerRelay::Start(bool flag) {
    // With startOnAssign at its default of true, even a false flag passes true.
    if (route && unit) route->Assign(*unit, flag || startOnAssign);
}

void UnitTriggerRelay::Bind(PatrolRoute& newRoute, bool flag) {
    route = &newRoute;
    Start(flag);
}

void UnitTriggerRelay::Resume() {
    if (route && unit) route->SendToCurrent(*unit);
}

}  // namespace game
