/*
 * Stamps a unit with the mission clock's time, read once at the call.
 */
#include "units/unit_time.h"

#include "foundation/mission_clock.h"
#include "units/unit_controller.h"

namespace game {

UnitTime UnitTime::Create(UnitController& unit) { return UnitTime{engine::Ref<UnitController>(&unit), MissionClock::GetCurrentTime()}; }

}  // namespace game
