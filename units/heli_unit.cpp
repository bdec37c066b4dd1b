#include "units/heli_unit.h"

#include "units/unit_controller.h"

namespace game {

void HeliUnit::SetUnit(UnitController& owner) { unit = &owner; }
void HeliUnit::TakeOff() {}
void HeliUnit::OnArrival() {}

}  // namespace game
