// LightFlicker and ParticleFlicker: lamps and fires that sputter by noise over game time (frame
// time x the mission clock's speed). For each light or particle system at world (x, y), the
// noise n = Perlin((x + time) x noiseScale, (y + time) x noiseScale) decides: a light above the
// threshold shines at n x intensityFactor; at or below it the light dims to that value, and goes
// dark when the noise rises again below the threshold. A particle system emits exactly while n
// is above the threshold. The times restart near 1000 game seconds so that the noise input
// stays small.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace game {

class LightFlicker : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Light>> lights;
    float noiseScale = 0.001f;
    float intensityFactor = 10.0f;
    float threshold = 0.5f;
    float time = 0.0f;
    float lastNoise = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("lights", lights);
        v("noiseScale", noiseScale);
        v("intensityFactor", intensityFactor);
        v("threshold", threshold);
    }

    // One frame of gameSeconds.
    void Step(float gameSeconds);

protected:
    void Update() override;
};

class ParticleFlicker : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
    float noiseScale = 0.001f;
    float threshold = 0.5f;
    float time = 0.0f;
    float lastNoise = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("systems", systems);
        v("noiseScale", noiseScale);
        v("threshold", threshold);
    }

    void Step(float gameSeconds);

protected:
    void Update() override;
};

}  // namespace game
