/*
 * Fits camera viewports to a fixed aspect ratio and fills the rest with bars. Start builds the
 * entry list, records each camera's unshrunk viewport, creates the bar camera and may do the first
 * fit. ApplyRatio then works out how far the target ratio is from the screen's, and each entry
 * shrinks its camera by it. Every fit starts from the recorded viewport, so repeating it each
 * frame doesn't shrink the picture further.
 */
#include "frontend/letterbox_camera.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/servers/servers.h"

namespace game {

LetterboxCameraEntry::LetterboxCameraEntry(engine::Camera& c, engine::Vector2 point)
    : camera(c), anchorPoint(point), unshrunkViewport(c.rect) {}

// Must run while the camera still has its full viewport: after a Shrink it would record the shrunk
// rectangle as the base of all later fits.
void LetterboxCameraEntry::Refresh() {
    if (camera) unshrunkViewport = camera->rect;
    SetAnchorPoint(anchor);
}

void LetterboxCameraEntry::SetAnchorPoint(LetterboxAnchor a) {
    switch (a) {
        case LetterboxAnchor::Center: anchorPoint = {0.5f, 0.5f}; break;
        case LetterboxAnchor::Top: anchorPoint = {0.5f, 1.0f}; break;
        case LetterboxAnchor::Bottom: anchorPoint = {0.5f, 0.0f}; break;
        case LetterboxAnchor::Left: anchorPoint = {0.0f, 0.5f}; break;
        case LetterboxAnchor::Right: anchorPoint = {1.0f, 0.5f}; break;
        case LetterboxAnchor::TopLeft: anchorPoint = {0.0f, 1.0f}; break;
        case LetterboxAnchor::TopRight: anchorPoint = {1.0f, 1.0f}; break;
        case LetterboxAnchor::BottomLeft: anchorPoint = {0.0f, 0.0f}; break;
        case LetterboxAnchor::BottomRight: anchorPoint = {1.0f, 0.0f}; break;
    }
}

// Both candidates have the wanted shape: one takes the full width, the other the full height, and
// the larger that fits wins. A 4:3 screen with a 16:9 target gives a = 1.333: full width needs
// height 0.75, while full height would need width 1.333, which is too wide. The spare 0.25 is
// split by the anchor, so y is 0.125 at the centre and 0.25 at the top.
engine::ViewportRect LetterboxCameraEntry::Fit(float a) const {
    const engine::ViewportRect& o = unshrunkViewport;
    engine::ViewportRect full{};
    full.width = o.width;
    full.height = o.width / a;
    full.x = o.x;
    full.y = engine::Mathf::Lerp(o.y, o.y + o.height - full.height, anchorPoint.y);
    engine::ViewportRect tall{};
    tall.height = o.height;
    tall.width = o.height * a;
    tall.y = o.y;
    tall.x = engine::Mathf::Lerp(o.x, o.x + o.width - tall.width, anchorPoint.x);
    auto fits = [&o](const engine::ViewportRect& r) { return r.height <= o.height && r.width <= o.width; };
    if (full.height >= tall.height && full.width >= tall.width) return fits(full) ? full : tall;
    return fits(tall) ? tall : full;
}

void LetterboxCameraEntry::Shrink(float a) {
    if (camera) camera->rect = Fit(a);
}

void LetterboxCamera::Start() {
    if (collectCameras) {
        // Collecting replaces any list set in the scene. It runs before the bar camera is created
        // below, which keeps that camera out of the list.
        cameras.emplace();
        for (engine::Camera* c : engine::Servers::Current().cameras()) {
            // A bar camera assigned beforehand must keep its whole viewport, or it could not paint
            // the bars.
            if (!createLetterboxCamera && letterboxCamera && c == letterboxCamera.get()) continue;
            cameras->emplace_back(*c, engine::Vector2{0.5f, 0.5f});
        }
    } else if (!cameras) {
        cameras.emplace();
    }
    // Goes backwards so that an erase moves only entries already checked.
    for (auto i = cameras->size(); i-- > 0;) {
        if (!(*cameras)[i].camera) cameras->erase(cameras->begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (LetterboxCameraEntry& e : *cameras) e.Refresh();
    if (createLetterboxCamera) {
        engine::GameObject& go = engine::GameObject::Create("Letterbox bars");
        auto& cam = go.AddComponent<engine::Camera>();
        cam.backgroundColor = barColor;
        cam.cullingMask = 0;
        cam.depth = kLetterboxDepth;
        cam.farClipPlane = 1.0f;
        cam.useOcclusionCulling = false;
        cam.allowHDR = false;
        cam.clearFlags = engine::CameraClearFlags::SolidColor;
        letterboxCamera = cam;
        for (const LetterboxCameraEntry& e : *cameras) {
            // Only reports the clash; the camera's depth is left as it is.
            if (e.camera && e.camera->depth == kLetterboxDepth)
                engine::Debug::LogError(fmt::format(
                    "{}: a camera at depth -100 shares the letterbox camera's depth and may be drawn under the bars",
                    e.camera->gameObject().name()));
        }
    }
    if (fitOnStart) ApplyRatio();
}

void LetterboxCamera::ApplyRatio() {
    if (!cameras) return;
    const engine::Vector2Int size = engine::Servers::Current().display().size();
    const float target = ratio.x / ratio.y;
    const float screen = static_cast<float>(size.x) / static_cast<float>(size.y);
    // Viewport sizes are fractions of the screen, so the fit needs the target ratio relative to
    // the screen's, not the target itself.
    const float a = target / screen;
    // A camera destroyed since start-up leaves the list rather than stop the frame.
    std::erase_if(*cameras, [](const LetterboxCameraEntry& e) { return !e.camera; });
    for (LetterboxCameraEntry& e : *cameras) {
        // Derives the point from the anchor again, which ends any override made through
        // LetterboxCamera::SetAnchorPoint.
        e.SetAnchorPoint(e.anchor);
        e.Shrink(a);
    }
}

void LetterboxCamera::Update() {
    if (refitEveryFrame) ApplyRatio();
    if (letterboxCamera) letterboxCamera->backgroundColor = barColor;
}

// The pointer leads into the list's own storage, so don't keep it across ApplyRatio or Start,
// which may erase or rebuild entries.
LetterboxCameraEntry* LetterboxCamera::FindEntry(const engine::Camera& camera) {
    if (!cameras) return nullptr;
    for (LetterboxCameraEntry& e : *cameras) {
        if (e.camera.get() == &camera) return &e;
    }
    return nullptr;
}

LetterboxCameraEntry* LetterboxCamera::SetAnchorPoint(const engine::Camera& camera, engine::Vector2 point) {
    LetterboxCameraEntry* e = FindEntry(camera);
    if (e) e->anchorPoint = point;
    return e;
}

// Hands out a copy: changes to it don't reach the managed entries.
std::vector<LetterboxCameraEntry> LetterboxCamera::GetEntries() {
    if (!cameras) cameras.emplace();
    return *cameras;
}

}  // namespace game
