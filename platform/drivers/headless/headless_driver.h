// The headless driver: every server without a device, the default of every engine and what the
// tests run on. The display has a configured size and no window, and its screenshot is a blank
// (opaque black) picture of that size; it offers a fixed list of modes (kModes) and records the
// full-screen state and quality level it is given, which tests read back, and the web addresses
// it is asked to open (no browser starts); the device it tells of is "headless" with the whole
// display safe, unless a test sets another; the canvas counts what it is asked to draw and keeps
// the last frame's lines and camera viewports; input comes
// only from pushed events (input scripts, tests); the audio server advances playback clocks
// with game time and, while capturing, keeps the mixed output so that tests can measure it.
//
//     engine.SetServers(engine::MakeHeadlessServers({640, 360}));
//     auto& audio = static_cast<engine::HeadlessAudioServer&>(engine::Servers::Current().audio());
//     audio.StartCapture();  ... audio.captured() holds interleaved stereo frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/servers/servers.h"

namespace engine {

class HeadlessDisplayServer : public DisplayServer {
public:
    explicit HeadlessDisplayServer(Vector2Int size);
    Vector2Int size() const override { return size_; }
    float scale() const override { return 1.0f; }
    bool windowed() const override { return false; }
    void SetWindowSize(Vector2Int size) override;
    std::vector<Resolution> resolutions() const override;
    bool fullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    int qualityLevel() const override { return quality_; }
    void SetQualityLevel(int level) override { quality_ = level; }
    void Present() override { ++presented_; }
    Texture2D Screenshot() override;
    int presented() const { return presented_; }
    // Records the address and answers true (no browser is started).
    bool OpenURL(const std::string& url) override;
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    std::string deviceName() const override { return deviceName_; }
    std::string deviceGeneration() const override { return generation_; }
    RectInt safeArea() const override { return safeArea_.value_or(RectInt{0, 0, size_.x, size_.y}); }
    // What tests make the device tell (the name is "headless" and the safe area the whole
    // display until set).
    void SetDevice(std::string name, std::string generation) {
        deviceName_ = std::move(name);
        generation_ = std::move(generation);
    }
    void SetSafeArea(RectInt area) { safeArea_ = area; }

    // The modes the headless display offers, all at 60 Hz.
    static constexpr Vector2Int kModes[] = {{800, 600},   {1024, 768}, {1280, 720}, {1280, 800},
                                            {1366, 768},  {1600, 900}, {1920, 1080}};

private:
    Vector2Int size_;
    int presented_ = 0;
    std::vector<std::string> openedUrls_;
    std::string deviceName_ = "headless";
    std::string generation_;
    std::optional<RectInt> safeArea_;
    bool fullScreen_ = false;
    int quality_ = 1;
};

class HeadlessCanvasServer : public CanvasServer {
public:
    void BeginFrame(Vector2Int size, Color clear) override;
    void DrawTexture(const std::shared_ptr<Texture2D>& texture, Sprite::Rect source, ScreenRect target,
                     Color tint) override;
    void FillRect(ScreenRect target, Color color) override;
    void DrawText(std::string_view text, ScreenRect box, Color color, int fontSize,
                  TextAnchor anchor) override;
    void DrawPolyline(std::span<const Vector2> points, float width, Color color, float dash, float gap) override;
    void ClearViewport(ScreenRect viewport, Color color) override;
    void EndFrame() override;

    // What the last frame drew of lines and camera viewports, for tests to read.
    struct Line {
        std::vector<Vector2> points;
        float width = 0;
        Color color;
        float dash = 0;
    };
    struct Viewport {
        ScreenRect rect;
        Color color;
    };
    const std::vector<Line>& lastLines() const { return lastLines_; }
    const std::vector<Viewport>& lastViewports() const { return lastViewports_; }

private:
    std::vector<Line> lines_, lastLines_;
    std::vector<Viewport> viewports_, lastViewports_;
};

class HeadlessInputServer : public InputServer {
public:
    std::vector<InputEvent> Poll() override;
    void Push(InputEvent event) override { queue_.push_back(std::move(event)); }

private:
    std::vector<InputEvent> queue_;
};

class HeadlessAudioServer : public AudioServer {
public:
    explicit HeadlessAudioServer(int sampleRate = 48000) : rate_(sampleRate) {}
    int sampleRate() const override { return rate_; }
    // Keeps the mixed output from now on (cleared); StopCapture ends it.
    void StartCapture();
    void StopCapture() { capturing_ = false; }
    const std::vector<float>& captured() const { return captured_; }

protected:
    bool wantsOutput() const override { return capturing_; }
    void Output(std::span<const float> frames) override;

private:
    int rate_;
    bool capturing_ = false;
    std::vector<float> captured_;
};

// Servers of the headless driver, the display of the given size.
std::unique_ptr<Servers> MakeHeadlessServers(Vector2Int size = {1280, 720});

}  // namespace engine
