#include "frontend/camera_noise_decay.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/servers/input.h"

namespace game {
namespace {

// How long one frame's gain holds the shake: refreshed every frame while the rumble lasts, so a
// rumble whose component goes away ends within this time.
constexpr float kGainHold = 0.5f;

}  // namespace

void CameraNoiseDecay::Start() {
    if (!shake) shake = gameObject().GetComponent<CameraShake>();
}

void CameraNoiseDecay::AddIntensity(float amount) { intensity = engine::Mathf::Clamp(intensity + amount, 0.0f, 1.0f); }

void CameraNoiseDecay::WriteGain(float g) {
    if (CameraShake* s = shake.get()) s->Shake(g * amplitude, g > 0.0f ? kGainHold : 0.0f);
}

void CameraNoiseDecay::Update() {
    intensity = engine::Mathf::Clamp(intensity, 0.0f, 1.0f);
    if (developmentKeys && engine::Input::GetKey(engine::KeyCode::S) && engine::Input::GetKey(engine::KeyCode::Alpha1)) {
        engine::Debug::Log("Camera rumble: +0.1 by hand");
        AddIntensity(0.1f);
    }
    if (intensity <= 0.0f) return;
    WriteGain(intensity);
    intensity = engine::Mathf::Clamp(intensity - decay * engine::Time::deltaTime(), 0.0f, 1.0f);
    // The frame the rumble runs out, the shake stops with it.
    if (intensity <= 0.0f) WriteGain(0.0f);
}

}  // namespace game
