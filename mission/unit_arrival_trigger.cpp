/*
 * Turns unit notices into events; the filter compares addresses, so another unit of the same kind
 * does not match.
 */
#include "mission/unit_arrival_trigger.h"

#include "mission/registered_unit.h"

namespace game {

void UnitArrivalTrigger::OnUnitEntered(RegisteredUnit& who) {
    if (!unit || unit.get() == &who) onEntered.Invoke();
}

void UnitArrivalTrigger::OnUnitLeft(RegisteredUnit& who) {
    if (!unit || unit.get() == &who) onLeft.Invoke();
}

}  // namespace game
