// Screen: the display's settings as game code sees them, over the current engine's display
// server -- its size in pixels, the modes it offers, whether the window fills the screen, and
// the call that changes the size and the full-screen state together; and what the device tells
// of itself: its safe area, graphics device and generation names, the sleep time-out and the
// target frame rate.
//
//     for (const engine::Resolution& r : engine::Screen::resolutions()) names.push_back(r.ToString());
//     engine::Screen::SetResolution(1280, 720, engine::Screen::fullScreen());
#pragma once

#include <string>
#include <vector>

#include "platform/servers/display_server.h"

namespace engine {

class Screen {
public:
    // The drawable size in pixels.
    static int width();
    static int height();
    // The display's modes, smallest first.
    static std::vector<Resolution> resolutions();
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    // Asks for a window of width x height (at least 1 x 1) and the full-screen state. The size
    // reads back once the window has taken it; while the window fills the screen it is the size
    // the window takes when it leaves full screen.
    static void SetResolution(int width, int height, bool fullScreen);

    // The part of the screen no notch or system bar covers, in pixels from the bottom left.
    static RectInt safeArea();
    static std::string graphicsDeviceName();
    static std::string deviceGeneration();
    // The sleep time-out: kNeverSleep keeps the screen awake, kSystemSetting lets it dim as the
    // system says (the default).
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // The frame rate the game asks for (-1: the display's).
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);
};

}  // namespace engine
