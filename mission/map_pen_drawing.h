// MapPenDrawing: the pen layer over the map picture. A one-finger drag over the map paints a
// stroke of PenToolState's colour and brush size into the layer's texture (the eraser paints
// transparent pixels, uncovering the picture below); consecutive points of a stroke are joined
// by a line of stamps. The pen draws only while the HUD's map overlay holds the map.
//
// The layer is a transparent picture of the map picture's size, made at set-up when the layer's
// own sprite renderer shows nothing, lying at scale 1 over the picture (which nothing writes).
// It is the sprite the map grid saves with a slot and sets again on continuing, so the drawing
// comes back. The scene registry runs Setup at its start-up and FrameStep every frame of the
// mission.
#pragma once

#include <memory>
#include <vector>

#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/gesture/gesture.h"
#include "platform/io/sprite.h"
#include "platform/io/texture2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class MapPenDrawing : public engine::Behaviour, public SceneRegistrant {
public:
    static constexpr float kRayLength = 100.0f;

    int drawMask = 0;
    bool clearOnStart = true;
    engine::Color clearColour{0, 0, 0, 0};
    std::shared_ptr<engine::Sprite> mapSprite;
    std::shared_ptr<engine::Texture2D> texture;
    engine::Vector2 lastPixel{};
    std::vector<engine::Color32> clearPixels;
    std::vector<engine::Color32> pixels;
    bool wasDown = false;
    bool offMap = false;
    std::shared_ptr<engine::gesture::PanRecognizer> penGesture;
    bool penDown = false;
    engine::Vector2 focus{};
    // The map picture the layer lies over; its size makes the layer when the layer has none.
    engine::Ref<engine::SpriteRenderer> picture;

    template <class V>
    void Fields(V& v) {
        v("drawMask", drawMask);
        v("clearOnStart", clearOnStart);
        v("clearColour", clearColour);
        v("picture", picture);
    }

    // SceneRegistry::SetPenDrawing (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up, run once by the scene registry: the layer (made when missing), ResetTexture, the
    // pen's gesture, then ClearDrawing when clearOnStart. Without a sprite renderer, sprite or
    // texture it logs the error and the pen draws nothing.
    virtual void Setup();
    // The frame step: while the map is held, a pen that is down casts the camera's ray through
    // the finger and draws where it hits the layer; a miss breaks the stroke, and a stroke that
    // began off the map draws nothing until the pen is lifted.
    virtual void FrameStep();
    // Takes the renderer's sprite and texture again (the map grid calls it after changing the
    // sprite) and sizes clearPixels to the sprite's rectangle; the picture is not changed.
    virtual void ResetTexture();
    // Writes clearPixels into the whole texture (the sprite must cover its texture; otherwise an
    // error and nothing).
    void ClearDrawing();
    // The pen's pan: began and executing move the focus (began puts the pen down); ended and
    // failed lift it.
    void OnPan(engine::gesture::Recognizer& gesture);
    // Draws at a world point on the layer: a dot for a stroke's first point, else a line from
    // the last one; one full read and one full write of the texture.
    void DrawAt(engine::Vector3 point);
    // The brush: a square of 2n + 1 pixels around (cx, cy); columns off the picture are skipped,
    // rows are left to SetPixel.
    void Dot(int n, float cx, float cy, engine::Color colour);
    // Skips indices outside the picture; channels are clamped to 0..1 and truncated to 8 bits.
    void SetPixel(int x, int y, engine::Color colour);
    // Stamps the brush about once per pixel from a to b (once when they are the same).
    void Line(engine::Vector2 a, engine::Vector2 b);
    // The pixels drawn in the layer (alpha above 0); 0 without a texture.
    int DrawnPixelCount() const;

protected:
    void OnDestroy() override;

private:
    bool MakeLayerIfMissing();
    void CreateGesture();
    bool ready_ = false;
};

// The pen's colour and brush size, shared by every pen and kept across scenes; the pen tool's
// buttons and slider set them, the component's start resets them.
class PenToolState : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Color> penColour = engine::Color{0, 0, 0, 1};
    static inline engine::EngineStatic<int> brushSize = 5;

    template <class V>
    void Fields(V&) {}

    // Black, size 5.
    static void Reset();
    static void SetColour(float r, float g, float b, float a);
    static void SetBrushSize(int value);
    // A slider's value, truncated toward zero.
    static void SetBrushSize(float value);
    static void SetRed();
    static void SetGreen();
    static void SetBlue();
    // White channels far above 1 with zero alpha: 8-bit transparent white.
    static void SetEraser();

protected:
    void Start() override { Reset(); }
};

}  // namespace game
