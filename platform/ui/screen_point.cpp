/*
 * Converts between screen pixels and canvas units for UI elements. Place finds the nearest canvas
 * above an element and narrows the screen's rectangle down to the element's parent;
 * GetScreenPosition then applies the element's own layout, and SetScreenPosition solves the same
 * layout backwards. The hit test works from the laid-out graphics instead.
 */
#include "platform/ui/screen_point.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {
namespace {

// What the two position functions share: the element's own RectTransform, not owned, its parent's
// rectangle, and the pixels per canvas unit.
struct Placement {
    RectTransform* rect;
    RectTransform::Rect parent;  // in canvas units
    float scale;
};

// The element's parent rectangle, laid out from its canvas down, as the frame pass does.
std::optional<Placement> Place(const GameObject& element) {
    auto* rect = element.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    std::vector<const GameObject*> chain;  // from the element's parent up to the canvas
    const Canvas* canvas = nullptr;
    // The walk starts at the parent, so a canvas on the element itself does not count. The
    // canvas's object joins the chain before the loop ends, so its own RectTransform takes part in
    // the layout.
    for (const Transform* t = element.transform().parent(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if ((canvas = t->gameObject().GetComponent<Canvas>())) break;
    }
    if (!canvas) return std::nullopt;
    const Vector2Int size = Servers::Current().display().size();
    const float scale = canvas->ScaleFactorFor(size);
    // A 1920 x 1080 screen at scale 2 is 960 x 540 units.
    RectTransform::Rect r{0, 0, static_cast<float>(size.x) / scale, static_cast<float>(size.y) / scale};
    // The screen in canvas units; from the canvas down each RectTransform narrows it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // An object without a RectTransform passes its parent's rectangle on unchanged.
        if (const auto* rt = (*it)->GetComponent<RectTransform>()) r = rt->RectIn(r);
    }
    return Placement{rect, r, scale};
}

}  // namespace

std::optional<Vector2> GetScreenPosition(const GameObject& element) {
    const std::optional<Placement> p = Place(element);
    if (!p) return std::nullopt;
    const RectTransform::Rect r = p->rect->RectIn(p->parent);
    // With x 100, width 200, pivot 0.5 and scale 2, the result is (100 + 100) * 2 = 400 pixels.
    return Vector2{(r.x + r.width * p->rect->pivot.x) * p->scale, (r.y + r.height * p->rect->pivot.y) * p->scale};
}

bool SetScreenPosition(GameObject& element, Vector2 screenPoint) {
    const std::optional<Placement> p = Place(element);
    if (!p) return false;
    RectTransform& rt = *p->rect;
    const float spanX = p->parent.width * (rt.anchorMax.x - rt.anchorMin.x);
    const float spanY = p->parent.height * (rt.anchorMax.y - rt.anchorMin.y);
    const float refX = p->parent.x + p->parent.width * rt.anchorMin.x + spanX * rt.pivot.x;
    const float refY = p->parent.y + p->parent.height * rt.anchorMin.y + spanY * rt.pivot.y;
    // RectIn puts the pivot at the reference point plus anchoredPosition, so the element's size
    // drops out. In a parent 960 wide at x 0 with centred anchors and scale 2, screen x 1000 gives
    // 500 - 480 = 20.
    rt.anchoredPosition = {screenPoint.x / p->scale - refX, screenPoint.y / p->scale - refY};
    return true;
}

std::optional<Vector2> GetCanvasSize(const GameObject& element) {
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    const Vector2Int size = Servers::Current().display().size();
    const float scale = canvas->ScaleFactorFor(size);
    return Vector2{static_cast<float>(size.x) / scale, static_cast<float>(size.y) / scale};
}

bool IsScreenPointOverUi(Vector2 screenPoint) {
    Servers& servers = Servers::Current();
    // Graphics' rectangles count y from the top: on a screen 1080 high, y 100 becomes 980.
    const Vector2 topLeft{screenPoint.x, static_cast<float>(servers.display().size().y) - screenPoint.y};
    const std::vector<UiGraphic> graphics = servers.LayoutUi();
    return std::any_of(graphics.begin(), graphics.end(),
                       [&](const UiGraphic& g) { return g.raycastTarget && g.rect.Contains(topLeft); });
}

}  // namespace engine::ui
