// DisplayServer: the surface frames are shown on -- a window, or none when headless. It tells
// the drawable size in pixels and the pixel density, shows a drawn frame (Present) and hands
// back the last frame drawn as a picture (Screenshot). It also keeps the display's settings: the
// modes the display offers, the window's size, whether it fills the screen, and the quality
// level the canvas draws with (pictures are scaled smoothly at the highest level). Headless the
// size is the configured one, a screenshot is a blank picture of that size, the modes are a
// fixed list and the settings are only recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/io/texture2d.h"

namespace engine {

// A rectangle of whole pixels (origin bottom left, as the safe area is told).
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

// One display mode: a size in pixels and its refresh rate in hertz (0 when the display does not
// tell it).
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    // "1280 x 720 @ 60Hz" ("1280 x 720" without a refresh rate).
    std::string ToString() const;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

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
    // The display's modes, smallest first (by width, then height, then refresh rate); the
    // windowed sizes that fit the screen are among them.
    virtual std::vector<Resolution> resolutions() const = 0;
    // Whether the window fills the screen.
    virtual bool fullScreen() const = 0;
    // Fills the screen or goes back to a window of the last asked size.
    virtual void SetFullScreen(bool fullScreen) = 0;
    // The quality level the canvas draws with (see QualitySettings); the highest level scales
    // pictures smoothly, the others take the nearest pixel.
    virtual int qualityLevel() const = 0;
    virtual void SetQualityLevel(int level) = 0;
    // Shows the frame the canvas drew.
    virtual void Present() = 0;
    // The last frame drawn, row 0 at the bottom as every texture; the size of the drawable.
    virtual Texture2D Screenshot() = 0;

    // What the device tells of itself. The graphics device's name (the window's renderer;
    // "headless" without a window), the device generation's name (empty on a desktop) and the
    // part of the drawable that no notch or system bar covers, in pixels (all of it on a
    // desktop).
    virtual std::string deviceName() const { return "headless"; }
    virtual std::string deviceGeneration() const { return {}; }
    virtual RectInt safeArea() const {
        const Vector2Int s = size();
        return {0, 0, s.x, s.y};
    }
    // Whether the screen may dim and sleep while the game runs (the screen saver).
    virtual bool screenSaverEnabled() const { return screenSaver_; }
    virtual void SetScreenSaverEnabled(bool enabled) { screenSaver_ = enabled; }
    // Asks the system to open a web address in its browser; false when it cannot.
    virtual bool OpenURL(const std::string& url) = 0;

    // The frame rate the game asks for (frames are paced to the display; recorded).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

private:
    bool screenSaver_ = true;
    int targetFrameRate_ = -1;
};

}  // namespace engine
