#include "units/unit_trigger_relay.h"

#include "units/unit_controller.h"

namespace game {

void UnitTriggerRelay::SetUnit(UnitController& owner) { unit = &owner; }
void UnitTriggerRelay::Start(bool) {}

}  // namespace game
