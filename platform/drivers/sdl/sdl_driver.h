// The SDL driver: a window with a software renderer (display and canvas servers), the window's
// events (input server), a sound device (audio server) and SDL_ttf texts in a font of the
// distribution (DejaVu Sans); videos decode through FFmpeg. Opening it fails with one clear line when no display can be
// opened; a missing sound device or font costs only that piece (one line each: silent audio
// through the headless audio server, a fallback font or boxes for texts).
//
//     std::string error;
//     std::unique_ptr<engine::Servers> servers = engine::sdl::OpenWindow({}, error);
//     if (servers) engine.SetServers(std::move(servers)); else std::fprintf(stderr, "%s\n", ...);
#pragma once

#include <memory>
#include <string>

#include "platform/core/vector.h"
#include "platform/servers/servers.h"

namespace engine::sdl {

struct WindowConfig {
    std::string title = "Callsign";
    Vector2Int size{1280, 720};
    bool resizable = true;
    // The font texts are drawn in; when it cannot be read, another DejaVu face is tried.
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Whether to open the sound device (false: silent headless audio).
    bool audio = true;
    // Whether videos wait for a picture that is due but not decoded yet instead of dropping it
    // (runs stepped faster than real time: tests, recordings).
    bool exactVideoFrames = false;
};

// True when a display can be opened (SDL's video starts); the reason otherwise.
bool DisplayAvailable(std::string& reason);

// Servers on an SDL window; null with the reason in error when no window can be opened.
std::unique_ptr<Servers> OpenWindow(const WindowConfig& config, std::string& error);

// An audio server on SDL's sound device (SDL_AUDIODRIVER chooses the driver); null with the
// reason when no device opens.
std::unique_ptr<AudioServer> OpenAudio(std::string& error);

// For an audio server from OpenAudio: waits until the device has played everything queued (at
// most maxSeconds). Tests and the application's quit call it so that no sound is cut short.
void DrainAudio(AudioServer& audio, float maxSeconds);

}  // namespace engine::sdl
