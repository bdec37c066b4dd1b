// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit), as the map
// shows its picture. The texture is shared; a sprite never copies pixels.
//
//   auto sprite = Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, 2500.0f);
#pragma once

#include <memory>

#include "platform/core/asset.h"
#include "platform/core/vector.h"
#include "platform/io/texture2d.h"

namespace engine {

// A data asset too: a picture file named in a scene ("maps/demo/picture.png") loads as a
// sprite of the whole picture, pivot at its centre.
class Sprite : public Asset {
public:
    // A rectangle in texture pixels, origin at the bottom left.
    struct Rect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    // pivot is relative to the rectangle ((0.5, 0.5) is its centre). A pixelsPerUnit of 0 or
    // less, or not finite, becomes 100, the engine's default.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // The pivot in pixels from the rectangle's bottom-left corner (the engine's Sprite.pivot).
    Vector2 pivot() const { return {pivotNormalized_.x * rect_.width, pivotNormalized_.y * rect_.height}; }
    Vector2 pivotNormalized() const { return pivotNormalized_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (rect size / pixelsPerUnit).
    Vector2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivotNormalized_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
