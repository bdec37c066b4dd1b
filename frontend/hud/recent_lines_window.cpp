#include "frontend/hud/recent_lines_window.h"

#include "platform/core/game_object.h"

namespace game {

void RecentLinesWindow::LateUpdate() {
    engine::Transform& t = transform();
    const int count = t.childCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& line = t.GetChild(i).gameObject();
        const bool show = i >= count - visibleLines;
        if (line.activeSelf() != show) line.SetActive(show);
    }
}

}  // namespace game
