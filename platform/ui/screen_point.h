// Screen points of UI elements: where an element's pivot sits on the screen (pixels, bottom-left
// origin), and placing it there, through its canvas's scale and its parents' rectangles. The
// things that follow the pointer over the map (a dragged palette image, the cursor panel) use
// them.
//
//     engine::ui::SetScreenPosition(panel, engine::Input::mousePosition());
//     std::optional<engine::Vector2> at = engine::ui::GetScreenPosition(panel);
#pragma once

#include <optional>

#include "platform/core/vector.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// The element's pivot on the screen; none when it has no RectTransform or no enclosing canvas.
std::optional<Vector2> GetScreenPosition(const GameObject& element);
// Moves the element (its anchoredPosition) so that its pivot lies on the screen point; false
// (nothing moved) without a RectTransform or an enclosing canvas.
bool SetScreenPosition(GameObject& element, Vector2 screenPoint);
// The whole screen in the units of the element's canvas; none without an enclosing canvas.
std::optional<Vector2> GetCanvasSize(const GameObject& element);
// Whether a UI graphic that takes the pointer lies under the screen point.
bool IsScreenPointOverUi(Vector2 screenPoint);

}  // namespace engine::ui
