#include "units/timed_progress.h"

#include "units/unit_controller.h"

namespace game {

void TimedProgress::SetUnit(UnitController& owner) { unit = &owner; }
void TimedProgress::Init() {}
void TimedProgress::Tick() {}

}  // namespace game
