/*
 * Scales a light's colour by its brightness and returns it as an opaque factor.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace engine {

Color Light::Factor() const {
    // A reference of 0 or less counts as fully lit, so nothing is divided by zero.
    const float lit = referenceIntensity > 0.0f ? std::clamp(intensity / referenceIntensity, 0.0f, 1.0f) : 1.0f;
    const float brightness = ambient + (1.0f - ambient) * lit;
    return {color.r * brightness, color.g * brightness, color.b * brightness, 1.0f};
}

}  // namespace engine
