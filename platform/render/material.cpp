/*
 * Keeps named floats in a list searched from the front, and turns two of them into a change of
 * alpha.
 */
#include "platform/render/material.h"

#include <cmath>
#include <numbers>

namespace engine {

void MaterialProperties::SetFloat(const std::string& name, float value) {
    for (MaterialFloat& f : floats) {
        if (f.name == name) {
            f.value = value;
            return;
        }
    }
    // Reached only when no entry has the name, so setting a name twice leaves one entry.
    floats.push_back({name, value});
}

std::optional<float> MaterialProperties::GetFloat(const std::string& name) const {
    for (const MaterialFloat& f : floats) {
        if (f.name == name) return f.value;
    }
    return std::nullopt;
}

Color MaterialProperties::Apply(Color color, float time) const {
    if (floats.empty()) return color;
    if (const auto alpha = GetFloat("_Alpha")) color.a *= *alpha;
    if (const auto pulse = GetFloat("_Pulse"); pulse && *pulse != 0.0f) {
        // With a pulse of 2, time 0.25 gives a wave of 0 and a quarter of the alpha; time 0.5
        // gives 1 and all of it.
        const float wave = 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * *pulse * time);
        color.a *= 0.25f + 0.75f * wave;
    }
    return color;
}

}  // namespace engine
