#include "units/arc_travel.h"

#include "units/unit_controller.h"

namespace game {

void ArcTravel::Init(UnitController& owner, bool) { unit = &owner; }
void ArcTravel::Tick(bool) {}

}  // namespace game
