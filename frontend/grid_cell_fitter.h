// GridCellFitter: widens a grid layout's cells to its rectangle's width inside the padding,
// keeping the cell height (a one-column list that fills its panel).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace game {

class GridCellFitter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::GridLayoutGroup> gridLayout;
    engine::Ref<engine::ui::RectTransform> rectangle;

    template <class V>
    void Fields(V& v) {
        v("gridLayout", gridLayout);
        v("rectangle", rectangle);
    }

    // rectWidth: the rectangle's width in canvas units.
    void Fit(float rectWidth) {
        if (engine::ui::GridLayoutGroup* g = gridLayout.get(); g && rectangle)
            g->cellSize.x = rectWidth - g->paddingLeft - g->paddingRight;
    }
    // Fit to the rectangle's own size.
    void FitToRectangle() {
        if (const engine::ui::RectTransform* r = rectangle.get()) Fit(r->sizeDelta.x);
    }
};

}  // namespace game
