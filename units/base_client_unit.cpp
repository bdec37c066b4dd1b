#include "units/base_client_unit.h"

#include "units/unit_controller.h"

namespace game {

void BaseClientUnit::SetUnit(UnitController& owner) { unit = &owner; }

}  // namespace game
