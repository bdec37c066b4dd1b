#include "units/air_strike_unit.h"

#include "units/unit_controller.h"

namespace game {

void AirStrikeUnit::Init(UnitController& owner) { unit = &owner; }
void AirStrikeUnit::Tick() {}

}  // namespace game
