// AspectRatioFitter: keeps its element's rectangle at a width-to-height ratio by resizing one
// side from the other, each frame after the updates. WidthControlsHeight sets the height to the
// width divided by aspectRatio, HeightControlsWidth the width to the height times it; None
// leaves the rectangle alone. It works on elements whose resized side is not stretched by its
// anchors (the side is then sizeDelta itself).
#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

class AspectRatioFitter : public Behaviour {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("aspectMode", aspectMode);
        v("aspectRatio", aspectRatio);
    }

    // Resizes the rectangle now.
    void Fit() {
        auto* rect = GetComponent<RectTransform>();
        if (!rect || !(aspectRatio > 0.0f)) return;
        if (aspectMode == AspectMode::WidthControlsHeight && rect->anchorMin.y == rect->anchorMax.y)
            rect->sizeDelta.y = rect->sizeDelta.x / aspectRatio;
        else if (aspectMode == AspectMode::HeightControlsWidth && rect->anchorMin.x == rect->anchorMax.x)
            rect->sizeDelta.x = rect->sizeDelta.y * aspectRatio;
    }

protected:
    void LateUpdate() override { Fit(); }
};

}  // namespace engine::ui
