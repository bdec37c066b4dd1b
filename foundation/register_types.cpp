/*
 * Registers the foundation's types by running its five group functions one after another, first to
 * fifth.
 */
#include "foundation/register_types.h"

#include "foundation/register_types_groups.h"

namespace game {

void RegisterFoundationTypes() {
    RegisterFoundationTypes1();
    RegisterFoundationTypes2();
    RegisterFoundationTypes3();
    RegisterFoundationTypes4();
    RegisterFoundationTypes5();
}

}  // namespace game
