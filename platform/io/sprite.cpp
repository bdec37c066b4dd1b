/*
 * Builds a shared sprite, keeping the rectangle and pivot as given.
 */
#include "platform/io/sprite.h"

#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivotNormalized_ = pivot;
    // The sign test alone turns away NaN and negatives but would let infinity through.
    sprite->pixelsPerUnit_ = (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) ? pixelsPerUnit : 100.0f;
    return sprite;
}

}  // namespace engine
