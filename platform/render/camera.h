// Camera: what the frame is drawn through. It looks along its object's forward axis (z), with
// its up axis (y) up on the screen, through a perspective field of view (vertical, degrees) or
// an orthographic half-height (orthographicSize, world units), onto its viewport: a rectangle of
// the display given in fractions of it. The map's camera looks straight down (rotation 90
// degrees about x) and is moved by the map camera controller.
//
// Screen points are pixels of the display with the origin at the bottom left; a screen point's
// z is the distance in front of the camera in world units.
//
//     engine::Vector3 p = camera.WorldToScreenPoint(unit.transform().position());
//     engine::Ray r = camera.ScreenPointToRay({x, y, 0});
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/physics/ray.h"

namespace engine {

// A rectangle of the display as fractions of it (x, y from the bottom left).
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

// A rectangle of display pixels (x, y at the bottom left).
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// What a camera paints its viewport with before it draws: its background colour, or nothing
// (it draws over what the cameras before it left).
enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ViewportRect rect;
    Color backgroundColor{0.12f, 0.14f, 0.12f, 1.0f};
    // Cameras draw in increasing depth, each inside its viewport (the first clears the whole
    // frame with its background, each later one its viewport); the main camera is the enabled
    // one of the lowest depth.
    float depth = 0.0f;
    // How the camera renders: -1 as the game's settings say, 1 forward. The canvas draws every
    // camera alike; the value is kept for the settings that choose it.
    int renderingPath = -1;
    // The layers it draws (bit n for layer n); 0 draws nothing but its background.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Kept for the settings that choose them; the canvas has no use for them.
    bool useOcclusionCulling = true;
    bool allowHDR = false;

    template <class V>
    void Fields(V& v) {
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("rect", rect);
        v("backgroundColor", backgroundColor);
        v("depth", depth);
        v("renderingPath", renderingPath);
        v("cullingMask", cullingMask);
        v("clearFlags", clearFlags);
    }

    // The first enabled camera of the lowest depth that draws a layer; null when there is none.
    static Camera* main();

    // The viewport in display pixels.
    PixelRect pixelRect() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The ray from the camera through a screen point (its z is ignored): from the near plane,
    // along the view direction (orthographic) or from the camera's position (perspective).
    Ray ScreenPointToRay(Vector3 screen) const;
    // The world point seen at a screen point, screen.z world units in front of the camera
    // (measured along its forward axis): for the map camera looking down from height h, a z of
    // h minus the map's height lands on the map.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
