#include "units/mine_target.h"

#include "units/unit_controller.h"

namespace game {

void MineTarget::SetUnit(UnitController& owner) { unit = &owner; }

}  // namespace game
