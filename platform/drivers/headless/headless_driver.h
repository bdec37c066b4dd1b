// The headless driver: every server without a device, the default of every engine and what the
// tests run on. The display has a configured size and no window, and its screenshot is a blank
// (opaque black) picture of that size; the canvas counts what it is asked to draw; input comes
// only from pushed events (input scripts, tests); the audio server advances playback clocks
// with game time and, while capturing, keeps the mixed output so that tests can measure it.
//
//     engine.SetServers(engine::MakeHeadlessServers({640, 360}));
//     auto& audio = static_cast<engine::HeadlessAudioServer&>(engine::Servers::Current().audio());
//     audio.StartCapture();  ... audio.captured() holds interleaved stereo frames.
#pragma once

#include <memory>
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
    void Present() override { ++presented_; }
    Texture2D Screenshot() override;
    int presented() const { return presented_; }

private:
    Vector2Int size_;
    int presented_ = 0;
};

class HeadlessCanvasServer : public CanvasServer {
public:
    void BeginFrame(Vector2Int size, Color clear) override;
    void DrawTexture(const std::shared_ptr<Texture2D>& texture, Sprite::Rect source, ScreenRect target,
                     Color tint) override;
    void FillRect(ScreenRect target, Color color) override;
    void DrawText(std::string_view text, ScreenRect box, Color color, int fontSize,
                  TextAnchor anchor) override;
    void EndFrame() override;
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
