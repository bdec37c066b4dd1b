#include "units/fuel_unit.h"

#include "units/unit_controller.h"

namespace game {

void FuelUnit::Init(UnitController& owner) { unit = &owner; }
void FuelUnit::Tick() {}
bool FuelUnit::HasFuel() const { return fuel > 0.0f; }

}  // namespace game
