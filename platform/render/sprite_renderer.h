// SpriteRenderer: shows a sprite on its object (the map picture, token images): the sprite's
// rectangle in the object's local x-y plane around the sprite's pivot, sized by its pixels per
// unit and the object's scale, tinted by color. The frame pass draws it through every camera,
// lower sortingOrder first (then in hierarchy order).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/io/sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("sortingOrder", sortingOrder);
    }
};

// Loads a PNG file as a sprite of the whole picture with its pivot at the centre. A file that
// cannot be read logs one warning naming it and gives a 32-pixel sprite of an empty texture,
// which the canvas draws as a magenta square: the game goes on without the picture.
std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, std::string* error);

}  // namespace engine
