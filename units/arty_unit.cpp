#include "units/arty_unit.h"

#include "units/unit_controller.h"

namespace game {

void ArtyUnit::Init(UnitController& owner) { unit = &owner; }
void ArtyUnit::Tick() {}

}  // namespace game
