// RectTransform: the rectangle of a UI element inside its parent's rectangle. The anchors
// (anchorMin, anchorMax: fractions of the parent, (0, 0) its bottom left) span a part of the
// parent; sizeDelta is what the element adds to that span (with the anchors together, the
// default, it is the element's size); the pivot (a fraction of the element) sits at the anchors'
// reference point moved by anchoredPosition. It sits beside the object's Transform. Layout code
// resizes lists through it; the frame pass lays canvases out from it; an element without one
// takes its parent's rectangle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vector2 anchoredPosition = Vector2::zero();
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    template <class V>
    void Fields(V& v) {
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
    }

    // The element's rectangle (x, y at its bottom left, width, height) inside a parent
    // rectangle given the same way.
    struct Rect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    Rect RectIn(Rect parent) const {
        const float left = parent.x + parent.width * anchorMin.x;
        const float bottom = parent.y + parent.height * anchorMin.y;
        const float spanX = parent.width * (anchorMax.x - anchorMin.x);
        const float spanY = parent.height * (anchorMax.y - anchorMin.y);
        const float w = spanX + sizeDelta.x;
        const float h = spanY + sizeDelta.y;
        // The anchors' reference point is where the pivot would sit in the anchors' span.
        const float refX = left + spanX * pivot.x + anchoredPosition.x;
        const float refY = bottom + spanY * pivot.y + anchoredPosition.y;
        return {refX - w * pivot.x, refY - h * pivot.y, w, h};
    }
};

}  // namespace engine::ui
