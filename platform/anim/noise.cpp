/*
 * Answers noise calls from a replaceable source, or from Mathf::PerlinNoise while that is empty.
 */
#include "platform/anim/noise.h"

#include <utility>

#include "platform/core/engine_static.h"
#include "platform/core/mathf.h"

namespace engine {
namespace {

EngineStatic<Noise::Source> source;

}  // namespace

float Noise::Perlin(float x, float y) {
    const Source& s = source.value();
    return s ? s(x, y) : Mathf::PerlinNoise(x, y);
}

Noise::Override::Override(Source s) : previous_(std::exchange(source.value(), std::move(s))) {}

// Puts back the source this override replaced, so nested overrides must end in reverse order.
Noise::Override::~Override() { source.value() = std::move(previous_); }

}  // namespace engine
