// ScrollRect: the scroll view model of the UI kit. Its vertical normalised position runs from 1
// (the top of the content shows) to 0 (the bottom shows) and is clamped to that range whatever
// is set, as the engine's scroll view clamps at its ends. The content (a child RectTransform
// anchored to the view's top) is moved to match: it rises by the part of its height that does
// not fit into the view's own rectangle, in proportion to 1 - position.
//
//     view.SetVerticalNormalizedPosition(1.0f);   // back to the top
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;

    float verticalNormalizedPosition() const { return vertical_; }
    // Stores the position clamped to [0, 1] (NaN reads as 0) and places the content.
    void SetVerticalNormalizedPosition(float value);

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("verticalNormalizedPosition", vertical_);
    }

private:
    float vertical_ = 1.0f;
};

}  // namespace engine::ui
