#include "units/transportable.h"

#include "units/unit_controller.h"

namespace game {

void Transportable::SetUnit(UnitController& owner) { unit = &owner; }
bool Transportable::IsCarried() const { return carried; }

}  // namespace game
