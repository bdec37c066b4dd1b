#include "units/guerilla_unit.h"

#include "units/unit_controller.h"

namespace game {

void GuerillaUnit::Init(UnitController& owner) { unit = &owner; }
void GuerillaUnit::Tick() {}

}  // namespace game
