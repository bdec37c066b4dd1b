/*
 * Drives lights and particle systems from Perlin noise sampled along game time. Each component's
 * Update passes the scaled frame time to Step, which advances that component's own clock and then
 * visits its list, skipping empty references.
 */
#include "frontend/light_flicker.h"

#include "frontend/presentation_clock.h"
#include "platform/anim/noise.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {
namespace {

float GameSeconds() { return engine::Time::deltaTime() * PresentationGameSpeed(); }

}  // namespace

void LightFlicker::Update() { Step(GameSeconds()); }

void LightFlicker::Step(float seconds) {
    if (time > 1000.0f) time = 0.0f;
    time += seconds;
    for (const engine::Ref<engine::Light>& ref : lights) {
        engine::Light* light = ref.get();
        if (!light) continue;
        const engine::Vector3 p = light->transform().position();
        // The position shifts the sample, so lights in different places flicker differently, while
        // two at the same x and y go together.
        const float n = engine::Noise::Perlin((p.x + time) * noiseScale, (p.y + time) * noiseScale);
        lastNoise = n;
        const float c = n * intensityFactor;
        // With threshold 0.5 and factor 10, noise 0.7 gives 7, a fall to 0.45 gives 4.5, and a
        // rise to 0.48 gives 0.
        if (n > threshold)
            light->intensity = c;
        else
            light->intensity = light->intensity > c ? c : 0.0f;
    }
}

void ParticleFlicker::Update() { Step(GameSeconds()); }

void ParticleFlicker::Step(float seconds) {
    if (time > 1000.0f) time = seconds;
    time += seconds;
    for (const engine::Ref<engine::ParticleSystem>& ref : systems) {
        engine::ParticleSystem* system = ref.get();
        if (!system) continue;
        const engine::Vector3 p = system->transform().position();
        const float n = engine::Noise::Perlin((p.x + time) * noiseScale, (p.y + time) * noiseScale);
        lastNoise = n;
        system->emitting = n > threshold;
    }
}

}  // namespace game
