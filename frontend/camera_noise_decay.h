// CameraNoiseDecay: a camera rumble that dies away. AddIntensity (an impact, a scripted event)
// raises the intensity, kept in 0..1; every frame the camera's shake follows it -- the shake's
// amplitude is amplitude x intensity -- and the intensity falls by decay per second of frame
// time. When it reaches 0 the shake is set to nothing at once, so no faint rumble is left
// behind. It sits beside the CameraShake on the camera's object (or names one). In development
// builds, holding S and 1 together adds 0.1 a frame, a tuning shortcut; release builds ignore the
// keys.
//
//     rumble->AddIntensity(0.5f);   // half strength, gone after 0.5 / decay seconds
#pragma once

#include "frontend/camera_shake.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class CameraNoiseDecay : public engine::Behaviour {
public:
    engine::Ref<CameraShake> shake;
    // Intensity lost per second of frame time.
    float decay = 0.3f;
    float intensity = 0.0f;
    // The shake's amplitude (world units) at intensity 1.
    float amplitude = 0.2f;
    // Whether S and 1 held together add intensity: set in development builds only.
#ifdef NDEBUG
    bool developmentKeys = false;
#else
    bool developmentKeys = true;
#endif

    template <class V>
    void Fields(V& v) {
        v("shake", shake);
        v("decay", decay);
        v("intensity", intensity);
        v("amplitude", amplitude);
    }

    // intensity = clamp(intensity + amount, 0, 1).
    void AddIntensity(float amount);

protected:
    void Start() override;
    void Update() override;

private:
    // Hands intensity g to the shake (0 stops it).
    void WriteGain(float g);
};

}  // namespace game
