// The groups of RegisterUnitsTypes(), one source file each so that each compiles in a few seconds
// (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

namespace game {

void RegisterUnitsTypes1();
void RegisterUnitsTypes2();
void RegisterUnitsTypes3();
void RegisterUnitsTypes4();
void RegisterUnitsTypes5();
void RegisterUnitsTypes6();
void RegisterUnitsTypes7();
void RegisterUnitsTypes8();
void RegisterUnitsTypes9();

}  // namespace game
