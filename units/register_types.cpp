/*
 * Runs the nine group functions in numeric order, so that a single call registers the types of
 * every group.
 */
#include "units/register_types.h"

#include "units/register_types_groups.h"

namespace game {

void RegisterUnitsTypes() {
    RegisterUnitsTypes1();
    RegisterUnitsTypes2();
    RegisterUnitsTypes3();
    RegisterUnitsTypes4();
    RegisterUnitsTypes5();
    RegisterUnitsTypes6();
    RegisterUnitsTypes7();
    RegisterUnitsTypes8();
    RegisterUnitsTypes9();
}

}  // namespace game
