// Canvas: the root of a UI drawn over the cameras' picture. Its rectangle is the whole display
// in canvas units: the display's pixels divided by a scale factor that follows the display's
// size from the reference resolution: the width and height ratios blended on a log scale by
// matchWidthOrHeight (0 follows the width, 1 the height; the default 0.5 is their geometric
// mean, so a layout made for 1280 x 720 keeps its proportions when the window grows or shrinks). Its
// elements (RectTransforms with images and texts) are drawn in hierarchy order, parents first;
// canvases draw in increasing sortingOrder.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine::ui {

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    int sortingOrder = 0;
    float matchWidthOrHeight = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("sortingOrder", sortingOrder);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    // Canvas units to display pixels for a display of that size (1 with no reference size).
    float ScaleFactorFor(Vector2Int display) const;
};

}  // namespace engine::ui
