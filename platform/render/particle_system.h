// ParticleSystem: an emitter of short-lived puffs (impact smoke, flashes, sparks). While
// emitting it emits rateOverTime particles per second of game time; Play() also emits a burst
// of burstCount at once. Each particle leaves the object's position (within startRadius) in a
// direction of the object's local x-y plane (the map's plane for an object turned like the map
// picture) at speed world units per second, lives lifetime seconds, and goes from startSize and
// startColor to endSize and endColor over its life. The simulation runs on the game's clock in
// the component's Update (nothing moves during a pause) and draws its numbers from its own
// stream (seed), never from the game's generator. The frame pass draws each particle as a soft
// round puff through every camera, after the lines. At the lowest quality level nothing is
// emitted and nothing is drawn.
//
//     smoke.burstCount = 24;  smoke.Play();       // one impact
//     flicker.emitting = noise > threshold;       // a sputtering fire
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/effect_random.h"
#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/render/material.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    bool emitting = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    float lifetime = 1.0f;
    float speed = 0.2f;
    float startRadius = 0.0f;
    float startSize = 0.05f;
    float endSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    int maxParticles = 200;
    std::uint32_t seed = 1;
    int sortingOrder = 0;
    MaterialProperties material;

    template <class V>
    void Fields(V& v) {
        v("emitting", emitting);
        v("playOnAwake", playOnAwake);
        v("rateOverTime", rateOverTime);
        v("burstCount", burstCount);
        v("lifetime", lifetime);
        v("speed", speed);
        v("startRadius", startRadius);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("maxParticles", maxParticles);
        v("seed", seed);
        v("sortingOrder", sortingOrder);
        v("material", material);
    }

    // Starts emitting and emits the burst.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop() { emitting = false; }
    // Emits count particles now (as many as maxParticles allows).
    void Emit(int count);
    // Moves the simulation on by seconds.
    void Simulate(float seconds);
    void Clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    float owed_ = 0.0f;
    EffectRandom random_;
    bool seeded_ = false;
};

}  // namespace engine
