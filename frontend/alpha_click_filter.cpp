/*
 * Turns a hit on the screen into a place in the sprite's texture and compares the blended alpha
 * there with the threshold. Awake decides once whether there is a texture to sample, and until it
 * has run each hit counts.
 */
#include "frontend/alpha_click_filter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

// Clamping repeats the edge pixels, so a sample at the border may ask for a neighbour outside the
// texture.
float AlphaAt(const engine::Texture2D& t, int x, int y) {
    return t.GetPixel(std::clamp(x, 0, t.width() - 1), std::clamp(y, 0, t.height() - 1)).a;
}

// The texture's alpha at (u, v) in 0..1, blended from the four nearest pixel centres.
float BilinearAlpha(const engine::Texture2D& t, float u, float v) {
    // Pixel centres lie at half positions: with a width of 4, u = 0.5 gives x = 1.5, an equal
    // blend of pixels 1 and 2.
    const float x = u * static_cast<float>(t.width()) - 0.5f;
    const float y = v * static_cast<float>(t.height()) - 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float ax = x - fx;
    const float ay = y - fy;
    // Floor, not a plain cast, because x can be negative: u = 0 gives -0.5, hence pixel -1, which
    // AlphaAt clamps to 0.
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float bottom = AlphaAt(t, x0, y0) * (1 - ax) + AlphaAt(t, x0 + 1, y0) * ax;
    const float top = AlphaAt(t, x0, y0 + 1) * (1 - ax) + AlphaAt(t, x0 + 1, y0 + 1) * ax;
    return bottom * (1 - ay) + top * ay;
}

}  // namespace

void AlphaClickFilter::Awake() {
    image = GetComponent<engine::ui::Image>();
    const engine::ui::Image* i = image.get();
    const engine::Texture2D* t = i && i->sprite ? i->sprite->texture().get() : nullptr;
    readable_ = t && t->width() > 0 && t->height() > 0;
    if (!readable_)
        engine::Debug::LogError("AlphaClickFilter " + gameObject().path() +
                                ": the image has no readable texture; every hit on it counts");
}

bool AlphaClickFilter::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::ScreenRect& rect) const {
    const engine::ui::Image* i = image.get();
    if (!readable_ || !i || !i->sprite || rect.width <= 0 || rect.height <= 0) return true;
    const engine::Texture2D& t = *i->sprite->texture();
    const engine::Sprite::Rect s = i->sprite->rect();
    const float u = (screenPoint.x - rect.x) / rect.width;
    const float v = (screenPoint.y - rect.y) / rect.height;
    // The sprite may be a part of a larger texture: at s.x = 64 and width 32 in a texture 128
    // wide, u = 0.5 gives 80 / 128 = 0.625.
    const float tx = (s.x + u * s.width) / static_cast<float>(t.width());
    const float ty = (s.y + v * s.height) / static_cast<float>(t.height());
    return BilinearAlpha(t, tx, ty) > kAlphaThreshold;
}

}  // namespace game
