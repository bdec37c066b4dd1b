#include "frontend/sliding_panel_animator.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

void SlidingPanelAnimator::SnapHidden() {
    if (!rectangle) {
        engine::Debug::LogError(fmt::format("SlidingPanelAnimator on '{}': no rectangle to place", gameObject().name()));
        return;
    }
    engine::Vector2& p = rectangle->anchoredPosition;
    const engine::Vector2 size = rectangle->sizeDelta;
    switch (side) {
        case 0: p.y = size.y - margin; break;
        case 1: p.y = margin - size.y; break;
        case 2: p.x = size.x - margin; break;
        case 3: p.x = margin - size.x; break;
        default:
            engine::Debug::LogError(
                fmt::format("SlidingPanelAnimator on '{}': side {} is not 0 to 3", gameObject().name(), side));
    }
}

}  // namespace game
