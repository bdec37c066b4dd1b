/*
 * Moves a rectangle along one axis through its anchored position: y for sides 0 and 1, x for sides
 * 2 and 3. SnapHidden jumps in one go, while Update feeds frame time to Step, which reads `shown`
 * afresh on each call and keeps no animation state of its own. Start may resize the rectangle to
 * the screen.
 */
#include "frontend/sliding_panel_animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/servers/servers.h"
#include "platform/ui/screen_point.h"

namespace game {

void SlidingPanelAnimator::SnapHidden() {
    if (!rectangle) {
        engine::Debug::LogError(fmt::format("SlidingPanelAnimator on '{}': no rectangle to place", gameObject().name()));
        return;
    }
    // A reference into the rectangle, so assigning to p moves the panel; the size is only read.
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

void SlidingPanelAnimator::Step(float dt) {
    if (!rectangle) return;
    using engine::Mathf;
    engine::Vector2& pos = rectangle->anchoredPosition;
    const float w = rectangle->sizeDelta.x;
    const float h = rectangle->sizeDelta.y;
    const float m = margin;
    const float p = shownPosition;
    // The distance for this frame: speed 1000 and dt 0.016 give 16 units.
    const float d = speed * dt;
    switch (side) {
        case 0:
            // With m = 20 and d = 16, showing from y = 30 would reach 14 and is clamped to 20. The
            // strict tests then fail, so a panel at its target is no longer written to.
            if (shown ? pos.y > m : (std::min(0.0f, m) <= pos.y && pos.y < h)) {
                pos.y = Mathf::Clamp(shown ? pos.y - d : pos.y + d, m, h);
                pos.x = 0.0f;
            }
            break;
        case 1:
            // With m = 20 and d = 16, showing from y = -5 ends at 11, because the next call finds
            // y no longer below 0.
            if (shown ? pos.y < 0.0f : (-h < pos.y && pos.y <= std::max(0.0f, m))) {
                pos.y = Mathf::Clamp(shown ? pos.y + d : pos.y - d, -h, m);
                pos.x = 0.0f;
            }
            break;
        case 2:
            // With w = 400, m = 20 and d = 16, hiding from x = 370 would reach 386 and is clamped
            // to 380.
            if (shown ? pos.x > p : (std::min(0.0f, p) <= pos.x && pos.x < w - m))
                pos.x = Mathf::Clamp(shown ? pos.x - d : pos.x + d, p, w - m);
            break;
        case 3:
            if (shown ? pos.x < p : (m - w < pos.x && pos.x <= std::max(0.0f, p)))
                pos.x = Mathf::Clamp(shown ? pos.x + d : pos.x - d, m - w, p);
            break;
        default:
            engine::Debug::LogError(
                fmt::format("SlidingPanelAnimator on '{}': side {} is not 0 to 3", gameObject().name(), side));
    }
}

namespace {

// The screen in the panel's canvas units (display pixels without a canvas).
engine::Vector2 ScreenSize(const engine::GameObject& panel) {
    if (const auto size = engine::ui::GetCanvasSize(panel)) return *size;
    const engine::Vector2Int px = engine::Servers::Current().display().size();
    return {static_cast<float>(px.x), static_cast<float>(px.y)};
}

}  // namespace

void SlidingPanelAnimator::FitHeight() {
    if (!rectangle) return;
    const float screen = ScreenSize(rectangle->gameObject()).y;
    if (fill) rectangle->sizeDelta.y = screen;
    // Tested after fill, so it overwrites it: a screen 1080 high with both flags set gives 540.
    if (half) rectangle->sizeDelta.y = screen * 0.5f;
}

void SlidingPanelAnimator::FitWidth() {
    if (!rectangle) return;
    const float screen = ScreenSize(rectangle->gameObject()).x;
    if (fill) rectangle->sizeDelta.x = screen;
    if (half) rectangle->sizeDelta.x = screen * 0.5f;
}

void SlidingPanelAnimator::Start() {
    if (!fill && !half) return;
    FitHeight();
    FitWidth();
}

// Plain frame time, without the presentation game speed that Rotator applies.
void SlidingPanelAnimator::Update() { Step(engine::Time::deltaTime()); }

}  // namespace game
