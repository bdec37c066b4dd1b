#include "units/medic_unit.h"

#include "units/unit_controller.h"

namespace game {

void MedicUnit::Init(UnitController& owner) { unit = &owner; }
void MedicUnit::Tick() {}

}  // namespace game
