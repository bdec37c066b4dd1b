/*
 * Runs a pool of particles that age, move and die. Each update ages and removes the old ones, then
 * turns elapsed time into a whole number of new ones. Bursts and the steady rate both end in Emit,
 * which applies the quality switch and the cap on live particles.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/quality_settings.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

// Restarts the random stream from the seed, even if an earlier Emit has already drawn from it.
void ParticleSystem::Awake() {
    random_ = EffectRandom(seed);
    seeded_ = true;
    if (playOnAwake && burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Play() {
    emitting = true;
    Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    if (QualitySettings::GetQualityLevel() <= 0) return;
    // Emit may run before Awake, so the stream is seeded here on first need.
    if (!seeded_) {
        random_ = EffectRandom(seed);
        seeded_ = true;
    }
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 right = t.right();
    const Vector3 up = t.up();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const Vector3 dir = right * std::cos(angle) + up * std::sin(angle);
        // The square root spreads starts evenly over the disc instead of crowding the centre: a
        // draw of 0.25 gives half the radius.
        const float radius = startRadius * std::sqrt(random_.value());
        const float pace = speed * random_.Range(0.5f, 1.0f);
        particles_.push_back({origin + dir * radius, dir * pace, 0.0f, lifetime * random_.Range(0.7f, 1.0f)});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    // Removing the dead before emitting frees their places under maxParticles, and new particles
    // start unmoved at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && rateOverTime > 0.0f) {
        owed_ += rateOverTime * seconds;
        const int due = static_cast<int>(owed_);
        // The fraction is carried over: at 10 per second, a step of 0.25 owes 2.5, emits 2 and
        // keeps 0.5, so the next emits 3.
        owed_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleSystem::Update() {
    if (QualitySettings::GetQualityLevel() <= 0) {
        particles_.clear();
        return;
    }
    Simulate(Time::deltaTime());
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A particle without a lifetime counts as at its end.
    const float k = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * k;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float k = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return {startColor.r + (endColor.r - startColor.r) * k, startColor.g + (endColor.g - startColor.g) * k,
            startColor.b + (endColor.b - startColor.b) * k, startColor.a + (endColor.a - startColor.a) * k};
}

}  // namespace engine
