// SpriteRenderer: shows a sprite on its object (the map picture, token images). Headless it is
// a state model: the sprite, a tint and a sorting order that a drawing back end reads.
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

// Loads a PNG file as a sprite of the whole picture with its pivot at the centre.
std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, std::string* error);

}  // namespace engine
