// CanvasServer: draws a frame. The frame driver's drawing pass (see presentation.h) walks the
// cameras' sprites and the UI canvases and hands the server finished screen rectangles in
// painter's order: sprites in world space through each camera with the world's texts over them,
// then the UI canvases' images and texts in hierarchy order. Rectangles are in drawable pixels with the origin at the top left.
// Headless the server counts what it was asked to draw and draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/vector.h"
#include "platform/io/sprite.h"
#include "platform/io/texture2d.h"

namespace engine {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class CanvasServer {
public:
    virtual ~CanvasServer() = default;
    // Starts a frame of the given drawable size, filled with the colour.
    virtual void BeginFrame(Vector2Int size, Color clear) = 0;
    // Draws the texture's rectangle source (texture pixels, origin bottom left) onto target,
    // tinted. A texture that cannot be shown is drawn as a magenta square.
    virtual void DrawTexture(const std::shared_ptr<Texture2D>& texture, Sprite::Rect source,
                             ScreenRect target, Color tint) = 0;
    virtual void FillRect(ScreenRect target, Color color) = 0;
    // Draws the text (plain, no markup) wrapped inside the box, of the font size in pixels.
    virtual void DrawText(std::string_view text, ScreenRect box, Color color, int fontSize,
                          TextAnchor anchor) = 0;
    // Draws a polyline of width pixels through the points; a dash above 0 draws dashes of that
    // many pixels with gaps of gap pixels along it.
    virtual void DrawPolyline(std::span<const Vector2> points, float width, Color color, float dash, float gap);
    // Paints a camera's viewport with its background colour (the cameras after the first).
    virtual void ClearViewport(ScreenRect viewport, Color color);
    // Limits what is drawn from now on to the rectangle (a camera's viewport); none lifts it.
    virtual void SetClip(std::optional<ScreenRect> clip);
    virtual void EndFrame() = 0;

    // What was drawn in the last frame (every driver counts).
    struct Counts {
        int textures = 0;
        int rects = 0;
        int texts = 0;
        int lines = 0;
        int viewports = 0;
    };
    const Counts& lastFrame() const { return last_; }

protected:
    std::optional<ScreenRect> clip_;
    Counts current_;
    Counts last_;
};

}  // namespace engine
