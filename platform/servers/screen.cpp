/*
 * Forwards the static Screen calls to the current display server and keeps no state here, so each
 * getter reports what that server says at the time of the call.
 */
#include "platform/servers/screen.h"

#include "platform/servers/servers.h"

namespace engine {

int Screen::width() { return Servers::Current().display().size().x; }

int Screen::height() { return Servers::Current().display().size().y; }

std::vector<Resolution> Screen::resolutions() { return Servers::Current().display().resolutions(); }

bool Screen::fullScreen() { return Servers::Current().display().fullScreen(); }

void Screen::SetFullScreen(bool fullScreen) { Servers::Current().display().SetFullScreen(fullScreen); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    DisplayServer& display = Servers::Current().display();
    // Leaving full screen first lets the window take the new size at once; going full screen
    // last keeps the size for when it leaves.
    if (!fullScreen && display.fullScreen()) display.SetFullScreen(false);
    display.SetWindowSize({width, height});
    // Asks the display again because the step above may already have left full screen. If the mode
    // already matches, only the size is set.
    if (fullScreen != display.fullScreen()) display.SetFullScreen(fullScreen);
}

RectInt Screen::safeArea() { return Servers::Current().display().safeArea(); }

std::string Screen::graphicsDeviceName() { return Servers::Current().display().deviceName(); }

std::string Screen::deviceGeneration() { return Servers::Current().display().deviceGeneration(); }

// Only two answers are possible, as the display keeps just an on or off setting. After
// SetSleepTimeout(30) the screen saver is enabled and this gives kSystemSetting, not 30.
int Screen::sleepTimeout() {
    return Servers::Current().display().screenSaverEnabled() ? kSystemSetting : kNeverSleep;
}

void Screen::SetSleepTimeout(int timeout) { Servers::Current().display().SetScreenSaverEnabled(timeout != kNeverSleep); }

int Screen::targetFrameRate() { return Servers::Current().display().targetFrameRate(); }

void Screen::SetTargetFrameRate(int rate) { Servers::Current().display().SetTargetFrameRate(rate); }

}  // namespace engine
