// The groups of RegisterCommsTypes(), one source file each so that each compiles in a few seconds
// (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

namespace game {

void RegisterCommsTypes1();
void RegisterCommsTypes2();
void RegisterCommsTypes3();
void RegisterCommsTypes4();
void RegisterCommsTypes5();
void RegisterCommsTypes6();
void RegisterCommsTypes7();

}  // namespace game
