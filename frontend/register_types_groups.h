// The groups of RegisterFrontendTypes(), one source file each so that each compiles in a few seconds
// (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

namespace game {

void RegisterFrontendTypes1();
void RegisterFrontendTypes2();
void RegisterFrontendTypes3();
void RegisterFrontendTypes4();
void RegisterFrontendTypes5();
void RegisterFrontendTypes6();
void RegisterFrontendTypes7();
void RegisterFrontendTypes8();
void RegisterFrontendTypes9();
void RegisterFrontendTypes10();
void RegisterFrontendTypes11();
void RegisterFrontendTypes12();
void RegisterFrontendTypes13();
void RegisterFrontendTypes14();
void RegisterFrontendTypes15();
void RegisterFrontendTypes16();
void RegisterFrontendTypes17();
void RegisterFrontendTypes18();
void RegisterFrontendTypes19();

}  // namespace game
