// RectTransform: the rectangle of a UI element inside its parent -- its anchored position and
// the size it adds to its anchors' span (sizeDelta; with the anchors together, as the lists here
// have them, it is the element's size). It sits beside the object's Transform. Layout code
// resizes lists through it; a backend draws from it, headless tests read it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vector2 anchoredPosition = Vector2::zero();
    Vector2 sizeDelta{100.0f, 100.0f};

    template <class V>
    void Fields(V& v) {
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }
};

}  // namespace engine::ui
