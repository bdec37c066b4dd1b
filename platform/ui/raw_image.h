// RawImage: a UI graphic that shows a whole texture made at run time -- a video player's
// picture -- tinted with its colour, filling its element's rectangle. Without a texture (or an
// empty one) it draws the colour alone, so a video panel is black until its first picture.
#pragma once

#include <memory>

#include "platform/io/texture2d.h"
#include "platform/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    bool raycastTarget = false;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace engine::ui
