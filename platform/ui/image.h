// Image: a UI graphic -- a sprite tinted with a colour, or a plain rectangle of the colour when
// it has no sprite -- filling its element's rectangle. The canvas server draws it; with
// raycastTarget the UI event system's pointer raycast can hit it.
#pragma once

#include <memory>

#include "platform/core/vector.h"
#include "platform/io/sprite.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    // Optional: null draws the colour alone.
    std::shared_ptr<Sprite> sprite;
    bool raycastTarget = true;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("sprite", sprite);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace engine::ui
