// The groups of RegisterFoundationTypes(), one source file each so that each compiles in a few seconds
// (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

namespace game {

void RegisterFoundationTypes1();
void RegisterFoundationTypes2();
void RegisterFoundationTypes3();
void RegisterFoundationTypes4();
void RegisterFoundationTypes5();

}  // namespace game
