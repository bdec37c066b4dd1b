/*
 * Turns a scroll position into an upward offset of the content, and stores it even without
 * content.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine::ui {

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    vertical_ = value >= 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f);
    if (!content) return;
    const RectTransform* view = gameObject().GetComponent<RectTransform>();
    const float viewHeight = view ? view->sizeDelta.y : 0.0f;
    const float overflow = std::max(0.0f, content->sizeDelta.y - viewHeight);
    // Content 500 high in a view of 200, at position 0.25, rises 0.75 * 300 = 225.
    content->anchoredPosition.y = (1.0f - vertical_) * overflow;
}

}  // namespace engine::ui
