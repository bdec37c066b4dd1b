// EdgeLookAround: lets the player look round a menu scene. While the pointer rests in the band
// of edgeMargin at an edge of the screen the camera's object turns towards that edge at speed
// degrees per second (engine frame time), within the angle limits: yaw about the world's
// vertical axis, pitch about the object's own horizontal axis (positive looks down), both read
// as wrapped angles (350 counts as -10). The tests are strict, so a pointer exactly on the
// margin turns nothing. Nothing turns while the campaign's screen is open.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/render/camera.h"

namespace game {

class EdgeLookAround : public engine::Behaviour {
public:
    engine::Vector2 minAngles{0, 0};  // pitch, yaw
    engine::Vector2 maxAngles{0, 0};
    float speed = 1.0f;
    float edgeMargin = 0.005f;
    engine::Quaternion restRotation{};
    engine::Ref<engine::Camera> camera;
    engine::Vector3 pointerPoint{};

    template <class V>
    void Fields(V& v) {
        v("minAngles", minAngles);
        v("maxAngles", maxAngles);
        v("speed", speed);
        v("edgeMargin", edgeMargin);
        v("camera", camera);
    }

    // a when a <= 180, else a - 360.
    static float WrapAngle(float a) { return a <= 180.0f ? a : a - 360.0f; }
    void StoreRestRotation();
    // Back to the rest rotation, with the main camera as the camera.
    void ResetToRest();
    // One frame's turning towards the edge the pointer is at (viewport coordinates 0..1).
    void LookAround(engine::Vector2 viewportPointer);

protected:
    void Start() override { StoreRestRotation(); }
    void OnDisable() override { ResetToRest(); }
    void Update() override;
};

}  // namespace game
