/*
 * Stands in for the display, canvas, input and audio devices by recording what it is asked to do
 * instead of doing it. The canvas gathers counts, lines and viewports between BeginFrame and
 * EndFrame, and EndFrame moves them to a second set that stays readable while the next frame is
 * drawn. Input events and audio samples pass through plain in-memory vectors.
 */
#include "platform/drivers/headless/headless_driver.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace engine {

// Each side is at least 1, here and in SetWindowSize, so a size of (0, -5) becomes 1 by 1 and
// Screenshot never makes an empty texture.
HeadlessDisplayServer::HeadlessDisplayServer(Vector2Int size)
    : size_{std::max(1, size.x), std::max(1, size.y)} {}

bool HeadlessDisplayServer::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    Debug::Log("headless display: the browser would open " + url);
    return true;
}

void HeadlessDisplayServer::SetWindowSize(Vector2Int size) { size_ = {std::max(1, size.x), std::max(1, size.y)}; }

std::vector<Resolution> HeadlessDisplayServer::resolutions() const {
    std::vector<Resolution> modes;
    for (const Vector2Int m : kModes) modes.push_back({m.x, m.y, 60});
    return modes;
}

Texture2D HeadlessDisplayServer::Screenshot() {
    Texture2D shot(size_.x, size_.y);
    shot.Fill(Color32{0, 0, 0, 255});
    return shot;
}

void HeadlessCanvasServer::BeginFrame(Vector2Int, Color) {
    current_ = {};
    clip_.reset();
    lines_.clear();
    viewports_.clear();
}

void HeadlessCanvasServer::DrawPolyline(std::span<const Vector2> points, float width, Color color, float dash,
                                        float gap) {
    CanvasServer::DrawPolyline(points, width, color, dash, gap);
    // The points are copied, since a span only borrows the caller's storage.
    lines_.push_back({{points.begin(), points.end()}, width, color, dash});
}

void HeadlessCanvasServer::ClearViewport(ScreenRect viewport, Color color) {
    CanvasServer::ClearViewport(viewport, color);
    viewports_.push_back({viewport, color});
}

void HeadlessCanvasServer::DrawTexture(const std::shared_ptr<Texture2D>&, Sprite::Rect, ScreenRect,
                                       Color) {
    ++current_.textures;
}

void HeadlessCanvasServer::FillRect(ScreenRect, Color) { ++current_.rects; }

void HeadlessCanvasServer::DrawText(std::string_view, ScreenRect, Color, int, TextAnchor) {
    ++current_.texts;
}

void HeadlessCanvasServer::EndFrame() {
    last_ = current_;
    lastLines_ = std::move(lines_);
    // A moved-from vector has no guaranteed contents, so it is cleared before it is used again.
    lines_.clear();
    lastViewports_ = std::move(viewports_);
    viewports_.clear();
}

// Hands over the queued events and leaves the queue empty, so each event is delivered once.
std::vector<InputEvent> HeadlessInputServer::Poll() { return std::exchange(queue_, {}); }

void HeadlessAudioServer::StartCapture() {
    // Each capture starts empty, without samples from an earlier one.
    captured_.clear();
    capturing_ = true;
}

void HeadlessAudioServer::Output(std::span<const float> frames) {
    captured_.insert(captured_.end(), frames.begin(), frames.end());
}

std::unique_ptr<Servers> MakeHeadlessServers(Vector2Int size) {
    return std::make_unique<Servers>(std::make_unique<HeadlessDisplayServer>(size),
                                     std::make_unique<HeadlessCanvasServer>(),
                                     std::make_unique<HeadlessInputServer>(),
                                     std::make_unique<HeadlessAudioServer>());
}

}  // namespace engine
