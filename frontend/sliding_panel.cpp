/*
 * Places a list by writing its rectangle's y; until Awake has found a rectangle, each method does
 * nothing.
 */
#include "frontend/sliding_panel.h"

namespace game {

void SlidingPanel::Awake() {
    rect = gameObject().GetComponent<engine::ui::RectTransform>();
}

void SlidingPanel::Refresh() {
    if (!rect) return;
    // With h = 500 and margin = 200, y = -100 becomes -300, while y = -400 stays.
    const float h = rect->sizeDelta.y;
    if (h > margin && rect->anchoredPosition.y > -(h - margin))
        rect->anchoredPosition.y = -(h - margin);
}

void SlidingPanel::Raise() {
    if (rect) rect->anchoredPosition.y = rect->sizeDelta.y - margin;
}

void SlidingPanel::Lower() {
    if (rect) rect->anchoredPosition.y = -(rect->sizeDelta.y - margin);
}

void SlidingPanel::UpdateMoreIndicator() {
    if (!rect || !moreIndicator) return;
    const bool more = rect->sizeDelta.y > margin;
    if (moreIndicator->activeSelf() != more) moreIndicator->SetActive(more);
}

}  // namespace game
