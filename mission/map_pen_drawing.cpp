/*
 * Paints pen strokes into the pixels of a sprite lying over the map. Setup prepares the layer and
 * registers a pan gesture whose callback only records where the finger is and whether the pen is
 * down; FrameStep turns that state into at most one raycast and one texture update per call.
 * Painting and clearing depend on ready_, which ResetTexture sets once it has found a usable
 * texture, so ResetTexture has to run again whenever the renderer's sprite is replaced. The colour
 * and brush size come from the static PenToolState.
 */
#include "mission/map_pen_drawing.h"

#include <cmath>

#include <fmt/format.h>

#include "mission/map_token.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace game {

using engine::gesture::GestureManager;
using engine::gesture::GestureState;

void MapPenDrawing::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MapPenDrawing");
    registry->SetPenDrawing(*this);
}

// False means only that there is no renderer. With no picture to copy the size from it still
// returns true, and ResetTexture then reports the missing sprite.
bool MapPenDrawing::MakeLayerIfMissing() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) return false;
    if (renderer->sprite || !picture || !picture->sprite) return true;
    // A transparent layer covering the picture: the picture's pixels, its pivot, and its
    // pixels per unit shrunk by the picture's scale, since the layer itself keeps scale 1.
    const engine::Sprite& under = *picture->sprite;
    const auto w = static_cast<int>(under.rect().width);
    const auto h = static_cast<int>(under.rect().height);
    const float scale = picture->transform().localScale().x;
    auto layer = std::make_shared<engine::Texture2D>(w, h);
    layer->name = "pen layer";
    // A picture of 1000 pixels at 100 per unit and scale 2 is 20 units wide; the layer gets 50
    // pixels per unit and so covers the same 20 units at scale 1. A scale of zero or below leaves
    // the value undivided.
    renderer->sprite = engine::Sprite::Create(layer, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                              under.pivotNormalized(),
                                              scale > 0.0f ? under.pixelsPerUnit() / scale : under.pixelsPerUnit());
    return true;
}

void MapPenDrawing::Setup() {
    if (!MakeLayerIfMissing()) {
        engine::Debug::LogError(fmt::format("MapPenDrawing on '{}': no sprite renderer; the pen draws nothing",
                                            gameObject().name()));
        return;
    }
    // Must come before ClearDrawing, which needs ready_ and clearPixels. The gesture is created
    // even if this fails, so a later successful ResetTexture is enough to make the pen work.
    ResetTexture();
    CreateGesture();
    if (clearOnStart) ClearDrawing();
}

void MapPenDrawing::ResetTexture() {
    // Lowered first, so that a failed reset leaves the pen off instead of drawing with the
    // previous sizes.
    ready_ = false;
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    mapSprite = renderer ? renderer->sprite : nullptr;
    texture = mapSprite ? mapSprite->texture() : nullptr;
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        engine::Debug::LogError(fmt::format("MapPenDrawing on '{}': no readable sprite; the pen draws nothing",
                                            gameObject().name()));
        clearPixels.clear();
        return;
    }
    const auto w = static_cast<std::size_t>(mapSprite->rect().width);
    const auto h = static_cast<std::size_t>(mapSprite->rect().height);
    clearPixels.assign(w * h, static_cast<engine::Color32>(clearColour));
    ready_ = true;
}

void MapPenDrawing::ClearDrawing() {
    if (!ready_) return;
    if (!texture->SetPixels32(clearPixels)) {
        engine::Debug::LogError(fmt::format("MapPenDrawing on '{}': the sprite does not cover its whole texture; "
                                            "not cleared", gameObject().name()));
        return;
    }
    texture->Apply();
}

void MapPenDrawing::CreateGesture() {
    // A repeated Setup keeps the existing recognizer; a second one would report every pan twice.
    if (penGesture) return;
    penGesture = std::make_shared<engine::gesture::PanRecognizer>();
    penGesture->AllowSimultaneousWithAll();
    // The gesture manager shares ownership of the recognizer, so the callback holds a Ref and
    // tests it rather than relying on a raw this pointer.
    const engine::Ref<MapPenDrawing> self(this);
    penGesture->onStateChanged.push_back([self](engine::gesture::Recognizer& g) {
        if (self) self->OnPan(g);
    });
    GestureManager::Get().Add(penGesture);
}

void MapPenDrawing::OnDestroy() {
    // The manager may already be gone at shutdown, so its existence is tested before Get.
    if (GestureManager::Exists() && penGesture) GestureManager::Get().Remove(penGesture);
}

// Nothing is painted here. Several moves between two frames leave only the last focus, and DrawAt
// bridges the gap with a line.
void MapPenDrawing::OnPan(engine::gesture::Recognizer& gesture) {
    switch (gesture.state()) {
        case GestureState::Began:
            focus = gesture.focus();
            penDown = true;
            break;
        case GestureState::Executing:
            focus = gesture.focus();
            break;
        case GestureState::Ended:
        case GestureState::Failed:
            penDown = false;
            break;
        default:
            break;
    }
}

void MapPenDrawing::FrameStep() {
    if (!MapToken::IsInteractionBlocked()) return;
    const bool down = penDown;
    if (!down) {
        // Pixel (0, 0) stands for "no previous point": DrawAt then starts with a dot instead of
        // joining on to the last stroke.
        lastPixel = {0, 0};
        offMap = false;
    }
    if (down && !offMap) {
        engine::Camera* camera = engine::Camera::main();
        const std::optional<engine::RaycastHit> hit =
            camera ? engine::Physics::Raycast(camera->ScreenPointToRay({focus.x, focus.y, 0}), kRayLength, drawMask)
                   : std::nullopt;
        if (hit) {
            DrawAt(hit->point);
        } else {
            lastPixel = {0, 0};
            // wasDown still holds the previous frame's state, so it is false only in a stroke's
            // first frame. A miss there bars the whole stroke; a later miss only breaks it, and
            // drawing resumes with a dot on the next hit.
            if (!wasDown) offMap = true;
        }
    }
    wasDown = down;
}

void MapPenDrawing::DrawAt(engine::Vector3 point) {
    if (!ready_) return;
    const engine::Vector3 l = transform().InverseTransformPoint(point);
    const float w = mapSprite->rect().width;
    const float h = mapSprite->rect().height;
    const float b = mapSprite->worldSize().x;
    const float s = transform().localScale().x;
    // Pixels per local unit, used for both axes. A layer 1000 pixels and 20 units wide at scale 1
    // gives 50, so a hit at local x 2 lands in column 500 + 100 = 600; local zero counts as the
    // middle of the picture.
    const float k = w / b * s;
    const engine::Vector2 pixel{static_cast<float>(engine::Mathf::RoundToInt(w * 0.5f + l.x * k)),
                                static_cast<float>(engine::Mathf::RoundToInt(h * 0.5f + l.y * k))};
    // Dot and Line change only this buffer, so it is filled before them and written back once
    // after them, however many stamps they make.
    pixels = texture->GetPixels32();
    if (lastPixel == engine::Vector2{0, 0}) Dot(PenToolState::brushSize, pixel.x, pixel.y, PenToolState::penColour);
    else Line(lastPixel, pixel);
    texture->SetPixels32(pixels);
    texture->Apply();
    lastPixel = pixel;
}

void MapPenDrawing::Dot(int n, float cx, float cy, engine::Color colour) {
    const int x0 = engine::Mathf::ToInt(cx);
    const int y0 = engine::Mathf::ToInt(cy);
    const int w = mapSprite ? static_cast<int>(mapSprite->rect().width) : 0;
    for (int x = x0 - n; x <= x0 + n; ++x) {
        // Column w of one row has the same index as column 0 of the next, so a brush reaching over
        // the side edge would otherwise paint on the opposite side.
        if (x < 0 || x >= w) continue;
        for (int y = y0 - n; y <= y0 + n; ++y) SetPixel(x, y, colour);
    }
}

void MapPenDrawing::SetPixel(int x, int y, engine::Color colour) {
    const std::int64_t w = mapSprite ? static_cast<std::int64_t>(mapSprite->rect().width) : 0;
    // Since Dot passes only valid columns, a row below the picture gives a negative index and a
    // row above it one past the end; both are dropped. The 64-bit product keeps far-off rows from
    // overflowing.
    const std::int64_t index = x + static_cast<std::int64_t>(y) * w;
    if (index < 0 || index >= static_cast<std::int64_t>(pixels.size())) return;
    // A channel of 0.5 becomes 127, and the eraser's 255 is clamped to 1 and becomes 255.
    const auto channel = [](float c) { return static_cast<std::uint8_t>(engine::Mathf::Clamp01(c) * 255.0f); };
    pixels[static_cast<std::size_t>(index)] = {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

void MapPenDrawing::Line(engine::Vector2 a, engine::Vector2 b) {
    const float d = (b - a).magnitude();
    // A finger held still gives two equal points, for which the step below would divide by zero.
    // The negated test also catches a length that is not a number.
    if (!(d > 0.0f)) {
        Dot(PenToolState::brushSize, a.x, a.y, PenToolState::penColour);
        return;
    }
    // From (10, 10) to (14, 10) the length is 4 and the step 0.25, giving five stamps at x 10 to
    // 14.
    const float step = 1.0f / d;
    for (float t = 0.0f; t <= 1.0f; t += step) {
        const engine::Vector2 p = a + (b - a) * t;
        Dot(PenToolState::brushSize, p.x, p.y, PenToolState::penColour);
    }
}

int MapPenDrawing::DrawnPixelCount() const {
    if (!texture) return 0;
    int n = 0;
    // Erased pixels have alpha 0 and drop out of the count; a clearColour with alpha above 0 would
    // make every cleared pixel count.
    for (const engine::Color32& p : texture->GetPixels32()) n += p.a > 0 ? 1 : 0;
    return n;
}

// Repeats the initial values of the two statics, so a changed default has to be changed in both
// places.
void PenToolState::Reset() {
    penColour = engine::Color{0, 0, 0, 1};
    brushSize = 5;
}

void PenToolState::SetColour(float r, float g, float b, float a) { penColour = engine::Color{r, g, b, a}; }
void PenToolState::SetBrushSize(int value) { brushSize = value; }
// 7.9 gives 7, which Dot stamps as a square of 15 by 15 pixels.
void PenToolState::SetBrushSize(float value) { brushSize = engine::Mathf::ToInt(value); }
void PenToolState::SetRed() { penColour = engine::Color{1, 0, 0, 1}; }
void PenToolState::SetGreen() { penColour = engine::Color{0, 1, 0, 1}; }
void PenToolState::SetBlue() { penColour = engine::Color{0, 0, 1, 1}; }
// Erasing works because SetPixel overwrites the stored pixel instead of blending with it; zero
// alpha therefore removes the ink.
void PenToolState::SetEraser() { penColour = engine::Color{255, 255, 255, 0}; }

}  // namespace game
