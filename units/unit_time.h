// UnitTime: a unit with the mission time when the pair was made, for the radio's timing (the
// airwaves hub's memories of units it has reported).
//
//     memory.push_back(UnitTime::Create(unit));
#pragma once

#include "platform/core/object.h"
#include "platform/io/date_time.h"

namespace game {

class UnitController;

struct UnitTime {
    engine::Ref<UnitController> unitController;
    engine::DateTime time;

    // The unit at the current mission time.
    static UnitTime Create(UnitController& unit);
};

}  // namespace game
