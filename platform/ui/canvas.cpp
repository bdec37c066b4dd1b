/*
 * Computes a canvas's pixel scale from the display size.
 */
#include "platform/ui/canvas.h"

#include <cmath>

namespace engine::ui {

float Canvas::ScaleFactorFor(Vector2Int display) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float wide = static_cast<float>(display.x) / referenceResolution.x;
    const float high = static_cast<float>(display.y) / referenceResolution.y;
    // The square root is the 0.5 blend without logarithms: ratios 2 and 0.5 give 1.
    const float scale = matchWidthOrHeight == 0.5f
                            ? std::sqrt(wide * high)
                            : std::exp2(std::lerp(std::log2(wide), std::log2(high), matchWidthOrHeight));
    // A display side of 0 yields no usable scale, so 1 stands in.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

}  // namespace engine::ui
