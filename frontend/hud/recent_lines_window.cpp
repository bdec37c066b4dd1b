/*
 * Shows a sliding window over the child lines by switching them active or inactive. Update turns
 * the wheel into a change of scrolledBack_, and LateUpdate then corrects that offset for lines
 * added or removed and applies it to the children.
 */
#include "frontend/hud/recent_lines_window.h"

#include <algorithm>
#include <vector>

#include "platform/core/transform.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"

namespace game {

void RecentLinesWindow::Scroll(int lines) {
    // With 12 lines and 8 visible the offset stops at 4; with fewer lines than the window holds it
    // stays 0.
    const int oldest = std::max(0, transform().childCount() - visibleLines);
    scrolledBack_ = std::clamp(scrolledBack_ + lines, 0, oldest);
}

void RecentLinesWindow::Update() {
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel == 0.0f) return;
    const engine::GameObject* area = scrollArea ? scrollArea.get()
                                     : transform().parent() ? &transform().parent()->gameObject()
                                                            : &gameObject();
    engine::Servers& servers = engine::Servers::Current();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // Flips the pointer's y to count from the top, as the layout rectangles do: 1000 on a display
    // 1080 high becomes 80.
    const engine::Vector2 topLeft{pointer.x, static_cast<float>(servers.display().size().y) - pointer.y};
    const std::vector<engine::UiGraphic> graphics = servers.LayoutUi();
    const bool over = std::any_of(graphics.begin(), graphics.end(), [&](const engine::UiGraphic& g) {
        return g.object == area && g.rect.Contains(topLeft);
    });
    // Turned away from the player (up) goes back to older lines.
    if (over) Scroll(wheel > 0.0f ? 1 : -1);
}

void RecentLinesWindow::LateUpdate() {
    engine::Transform& t = transform();
    const int count = t.childCount();
    // Lines that arrive while the player reads back keep the window on what was read.
    if (scrolledBack_ > 0 && count > lastCount_) scrolledBack_ += count - lastCount_;
    // Updated even when not scrolled back, so only lines added since the last frame shift the
    // offset.
    lastCount_ = count;
    scrolledBack_ = std::clamp(scrolledBack_, 0, std::max(0, count - visibleLines));
    const int end = count - scrolledBack_;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& line = t.GetChild(i).gameObject();
        const bool show = i >= end - visibleLines && i < end;
        if (line.activeSelf() != show) line.SetActive(show);
    }
}

}  // namespace game
