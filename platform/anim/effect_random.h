// EffectRandom: the presentation's own random numbers (particles, the phase of a swaying cable).
// Effects never draw from the game's seeded generator (engine::Random), so switching an effect
// on or off, or a different quality level, never changes what the game does. Each stream is a
// small xorshift generator; Shared() is one stream per engine, seeded the same every run.
//
//     engine::EffectRandom& r = engine::EffectRandom::Shared();
//     float phase = r.Range(0.0f, 3.14f);
#pragma once

#include <cstdint>

namespace engine {

class EffectRandom {
public:
    explicit EffectRandom(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform between a and b, both ends included.
    float Range(float a, float b) { return a + (b - a) * value(); }
    static EffectRandom& Shared();

private:
    std::uint32_t state_;
};

}  // namespace engine
