#include "units/transport_unit.h"

#include "units/unit_controller.h"

namespace game {

void TransportUnit::SetUnit(UnitController& owner) { unit = &owner; }
void TransportUnit::Tick() {}
void TransportUnit::FinishUnloading(bool) {}

void TransportUnit::OnHit(UnitController*) {}

}  // namespace game
