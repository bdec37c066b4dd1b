// The groups of RegisterCommsTypes(), one source file each so that each compiles in a few seconds
// (every registered field list instantiates the scene-file readers). Called in this order.
#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace game {

// The seven word pickers register alike: the word steps and Apply, and the clamped steps where
// the picker has them.
template <class Picker>
void RegisterPicker(engine::TypeRegistry& r, const std::string& name) {
    auto reg = r.RegisterComponent<Picker>(name);
    reg.Hook("NextWord", &Picker::NextWord).Hook("PreviousWord", &Picker::PreviousWord).Hook("Apply", &Picker::Apply);
    if constexpr (Picker::kHasClampedSteps) {
        reg.Hook("NextWordClamped", &Picker::NextWordClamped).Hook("PreviousWordClamped", &Picker::PreviousWordClamped);
    }
}

void RegisterCommsTypes1();
void RegisterCommsTypes2();
void RegisterCommsTypes3();
void RegisterCommsTypes4();
void RegisterCommsTypes5();
void RegisterCommsTypes6();
void RegisterCommsTypes7();

}  // namespace game
