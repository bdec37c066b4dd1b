#include "units/stamina_unit.h"

#include "units/unit_controller.h"

namespace game {

void StaminaUnit::Init(UnitController& owner) { unit = &owner; }
void StaminaUnit::Tick() {}

}  // namespace game
