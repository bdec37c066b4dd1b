// ContactRecord: one contact of a unit -- the unit seen and whether it is confirmed (1) or not (0).
#pragma once

#include "platform/core/object.h"

namespace game {

class UnitController;

struct ContactRecord {
    engine::Ref<UnitController> unit;
    int confirmed = 0;
};

}  // namespace game
