// SlidingPanelAnimator: slides a HUD panel's rectangle in from one screen side and out again.
// The panel toggle on the same object hands it the panel's rectangle and snaps it hidden when
// the panel wakes, and from then on writes `shown`. Sides: 0 top, 1 bottom, 2 right, 3 left
// (where the hidden position lies); `margin` is the part of the panel left on screen when
// hidden, `shownPosition` the shown x of the side panels. Every frame the rectangle moves
// `speed` units per second towards the target of `shown`; a change of `shown` turns it round at
// once. With `fill` (or `half`) the panel takes the full (half) screen height and width in its
// canvas's units when it starts. A panel without an animator is switched on and off by its
// toggle instead.
#pragma once

#include "foundation/panel_slide.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace game {

class SlidingPanelAnimator : public engine::Behaviour, public PanelSlide {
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
    // One frame's move of dt seconds, with (x, y) the anchored position, w, h the size, m the
    // margin and p the shown position:
    //   side | shown: moves while, to             | hidden: moves while, to
    //   0    | y > m: y - speed dt in [m, h]       | min(0, m) <= y < h: y + speed dt in [m, h]
    //   1    | y < 0: y + speed dt in [-h, m]      | -h < y <= max(0, m): y - speed dt in [-h, m]
    //   2    | x > p: x - speed dt in [p, w - m]   | min(0, p) <= x < w - m: x + speed dt, same
    //   3    | x < p: x + speed dt in [m - w, p]   | m - w < x <= max(0, p): x - speed dt, same
    // Top and bottom panels also set x to 0 while they move. The hiding test reaches to where
    // showing stops: a bottom panel's show can end above 0 (up to m) and a side panel may show
    // at a p beyond 0, and either must still be able to hide from there. Another side logs an
    // error and moves nothing; without a rectangle nothing happens.
    void Step(float dt);
    // With fill the height (width) becomes the screen's, with half half of it (half wins).
    void FitHeight();
    void FitWidth();

    // PanelSlide: the rectangle snapped hidden, and `shown`.
    void TakeRectangle(engine::Ref<engine::ui::RectTransform> rect) override {
        rectangle = rect;
        SnapHidden();
    }
    bool IsSlideShown() const override { return shown; }
    void SetSlideShown(bool value) override { shown = value; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
