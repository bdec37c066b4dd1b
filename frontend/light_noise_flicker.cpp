/*
 * Sets one light's intensity from noise that Step samples along a clock of scaled frame time.
 */
#include "frontend/light_noise_flicker.h"

#include "frontend/presentation_clock.h"
#include "platform/anim/noise.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void LightNoiseFlicker::Update() { Step(engine::Time::deltaTime() * PresentationGameSpeed()); }

void LightNoiseFlicker::Step(float seconds) {
    engine::Light* l = light.get();
    if (!l) {
        // The flag limits the error to one per component, since Step comes here every frame while
        // the light is missing.
        if (!reported_) engine::Debug::LogError("LightNoiseFlicker on '" + gameObject().name() + "' has no light");
        reported_ = true;
        return;
    }
    if (time > 1000.0f) time = 0.0f;
    time += seconds;
    current = engine::Noise::Perlin(speed * time, 0.0f);
    l->intensity = current * maximum;
}

// Lasts only until the next Step, which writes the intensity again.
void LightNoiseFlicker::Restore() {
    if (engine::Light* l = light.get()) l->intensity = maximum;
}

}  // namespace game
