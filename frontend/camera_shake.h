// CameraShake: shakes whichever view of the camera kit is live, for a short time, by jittering
// that view's camera offset (x and y, each in [-intensity, intensity], set anew every frame).
// It sits on the object with the camera brain. Nothing moves while the time scale is 0 (the
// pause holds the shake; it goes on after). The jitter comes from the presentation's own
// random stream, never the game's.
//
//     shake->Shake(0.05f, 0.4f);   // an impact near the camera
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera_brain.h"

namespace game {

class CameraShake : public engine::Behaviour {
public:
    engine::Ref<engine::CameraBrain> brain;
    engine::Ref<engine::CameraOffset> offset;
    float intensity = 0.1f;
    float timeLeft = 0.0f;
    bool shaking = false;
    bool active = true;

    template <class V>
    void Fields(V& v) {
        v("brain", brain);
        v("intensity", intensity);
        v("active", active);
    }

    // Shake(0.1, 0.3).
    void Shake() { Shake(0.1f, 0.3f); }
    // Starts or restarts a shake of the live view; nothing without a brain and a live view.
    void Shake(float intensity, float duration);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
