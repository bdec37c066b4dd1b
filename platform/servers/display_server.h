// DisplayServer: the surface frames are shown on -- a window, or none when headless. It tells
// the drawable size in pixels and the pixel density, shows a drawn frame (Present) and hands
// back the last frame drawn as a picture (Screenshot). Headless the size is the configured one
// and a screenshot is a blank picture of that size.
#pragma once

#include "platform/core/vector.h"
#include "platform/io/texture2d.h"

namespace engine {

class DisplayServer {
public:
    virtual ~DisplayServer() = default;
    // The drawable size in pixels; never below 1 x 1 (a minimised window keeps its last size).
    virtual Vector2Int size() const = 0;
    // Drawable pixels per window point (1 on ordinary screens, 2 on dense ones).
    virtual float scale() const = 0;
    // True when frames are shown to a player: the frame driver then draws every frame and
    // paces frames to the display.
    virtual bool windowed() const = 0;
    // Asks for a window of the given size in window points, at least 1 x 1 (the resolution
    // settings' call; the size reads back once the window has taken it). Headless the
    // configured size changes.
    virtual void SetWindowSize(Vector2Int size) = 0;
    // Shows the frame the canvas drew.
    virtual void Present() = 0;
    // The last frame drawn, row 0 at the bottom as every texture; the size of the drawable.
    virtual Texture2D Screenshot() = 0;
};

}  // namespace engine
