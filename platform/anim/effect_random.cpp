/*
 * Steps a xorshift state and scales its top 24 bits, which a float holds exactly, so 0xFFFFFF
 * gives 1.
 */
#include "platform/anim/effect_random.h"

#include "platform/core/engine_static.h"

namespace engine {
namespace {

EngineStatic<EffectRandom> shared;

}  // namespace

float EffectRandom::value() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(0xFFFFFF);
}

EffectRandom& EffectRandom::Shared() { return shared.value(); }

}  // namespace engine
