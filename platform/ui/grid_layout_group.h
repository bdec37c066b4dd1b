// GridLayoutGroup: lays the children of a UI element out in cells of one size with a spacing
// between them. The lists of the game use it as a single column, so a list's height follows
// from the cell height, the spacing and the number of children.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine::ui {

class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing = Vector2::zero();
    // Space kept free inside the element's left and right edges.
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("paddingLeft", paddingLeft);
        v("paddingRight", paddingRight);
        v("cellSize", cellSize);
        v("spacing", spacing);
    }
};

}  // namespace engine::ui
