// RegisteredUnitIdList: the airwaves hub's roster in a save game -- the unit ids of the roster's
// operators, in roster order.
#pragma once

#include <vector>

#include "platform/io/record.h"

namespace game {

struct RegisteredUnitIdList {
    std::vector<int> unitIds;
    ENGINE_RECORD(RegisteredUnitIdList, unitIds)
    friend bool operator==(const RegisteredUnitIdList&, const RegisteredUnitIdList&) = default;
};

}  // namespace game
