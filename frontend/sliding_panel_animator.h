// SlidingPanelAnimator: slides a HUD panel's rectangle in from one screen side and out again.
// The panel toggle on the same object hands it the panel's rectangle and snaps it hidden when
// the panel wakes, and from then on writes `shown`. Sides: 0 top, 1 bottom, 2 right, 3 left
// (where the hidden position lies); `margin` is the part of the panel left on screen when
// hidden, `shownPosition` the shown x of the side panels.
//
// So far it places the panel hidden; the per-frame slide towards `shown` comes with the front
// end's panels. A panel without an animator is switched on and off by its toggle instead.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace game {

class SlidingPanelAnimator : public engine::Behaviour {
public:
    int side = 0;
    float speed = 1000.0f;  // rectangle units per second of frame time
    bool fill = false;
    bool half = false;
    bool shown = false;
    engine::Ref<engine::ui::RectTransform> rectangle;
    float margin = 0.0f;
    float shownPosition = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("side", side);
        v("speed", speed);
        v("fill", fill);
        v("half", half);
        v("shown", shown);
        v("rectangle", rectangle);
        v("margin", margin);
        v("shownPosition", shownPosition);
    }

    // Places the rectangle at its hidden position at once, with (x, y) its anchored position,
    // w, h its size and m the margin: side 0 (x, h - m), 1 (x, m - h), 2 (w - m, y),
    // 3 (m - w, y). Another side logs an error and moves nothing; so does a missing rectangle.
    void SnapHidden();
};

}  // namespace game
