#include "mission/unit_arrival_trigger.h"

namespace game {

void UnitArrivalTrigger::OnUnitEntered(UnitController& who) {
    if (!unit || unit.get() == &who) onEntered.Invoke();
}

void UnitArrivalTrigger::OnUnitLeft(UnitController& who) {
    if (!unit || unit.get() == &who) onLeft.Invoke();
}

}  // namespace game
