/*
 * Dims and restores a graphic from the colour copied at wake, so both calls overwrite later colour
 * changes.
 */
#include "foundation/graphic_dimmer.h"

namespace game {

void GraphicDimmer::Awake() {
    if (graphic) savedColour = graphic->color;
}

void GraphicDimmer::Dim() {
    if (graphic) graphic->color = engine::Color{savedColour.r, savedColour.g, savedColour.b, dimAlpha};
}

void GraphicDimmer::Restore() {
    if (graphic) graphic->color = savedColour;
}

}  // namespace game
