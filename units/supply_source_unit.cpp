#include "units/supply_source_unit.h"

#include "units/unit_controller.h"

namespace game {

void SupplySourceUnit::SetUnit(UnitController& owner) { unit = &owner; }
void SupplySourceUnit::Tick() {}

}  // namespace game
