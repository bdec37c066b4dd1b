/*
 * Turns each reported impact into a short-lived object with two particle bursts and, near the
 * view, a camera shake. OnEnable puts a callback into the shared hook, and the callback hands
 * every impact to Spawn until OnDisable clears it. Spawn sets up both bursts, gives the object its
 * removal delay, and only then looks at the shake.
 */
#include "frontend/impact_effects.h"

#include "frontend/camera_shake.h"
#include "frontend/self_destroy.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace game {

void ImpactEffects::OnEnable() {
    // The callback holds a Ref and tests it on each call, so an impact reported after this
    // component is gone does nothing.
    const engine::Ref<ImpactEffects> self(*this);
    impactHooks->onImpact = [self](ImpactKind kind, engine::Vector3 p) {
        if (self) self->Spawn(kind, p);
    };
}

void ImpactEffects::OnDisable() { impactHooks->onImpact = nullptr; }

void ImpactEffects::Spawn(ImpactKind kind, engine::Vector3 point) {
    ++spawned_;
    engine::GameObject& go = engine::GameObject::Create("Impact", &gameObject());
    // Turned like the map picture, so the puffs spread over the map's plane.
    go.transform().SetPositionAndRotation({point.x, 0.02f, point.z}, engine::Quaternion::Euler(90, 0, 0));
    const bool strike = kind == ImpactKind::AirStrikePass;
    auto& smoke = go.AddComponent<engine::ParticleSystem>();
    smoke.emitting = false;
    smoke.playOnAwake = false;
    smoke.burstCount = strike ? 36 : 24;
    smoke.lifetime = lifetime * 0.8f;
    smoke.speed = smokeSize * 0.6f;
    smoke.startRadius = smokeSize * (strike ? 0.8f : 0.3f);
    smoke.startSize = smokeSize * 0.6f;
    smoke.endSize = smokeSize * 2.2f;
    smoke.startColor = {0.32f, 0.3f, 0.27f, 0.85f};
    smoke.endColor = {0.55f, 0.54f, 0.5f, 0.0f};
    // The running count gives successive impacts different seeds, so their puffs differ; the
    // unsigned product wraps harmlessly.
    smoke.seed = static_cast<std::uint32_t>(spawned_) * 2654435761u;
    smoke.sortingOrder = 5;
    smoke.Play();
    auto& flash = go.AddComponent<engine::ParticleSystem>();
    flash.emitting = false;
    flash.playOnAwake = false;
    flash.burstCount = 6;
    flash.lifetime = 0.35f;
    flash.speed = smokeSize * 0.3f;
    flash.startSize = smokeSize * 1.4f;
    flash.endSize = smokeSize * 0.6f;
    flash.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    flash.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    flash.seed = smoke.seed + 1;
    flash.sortingOrder = 6;
    flash.Play();
    // With the default lifetime of 4 the smoke lasts 3.2 seconds and the flash 0.35, so both end
    // before the object goes.
    go.AddComponent<SelfDestroyTimer>().delay = lifetime;
    if (!shake) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 c = camera->transform().position();
    const float dx = c.x - point.x;
    const float dz = c.z - point.z;
    // Compares squares to spare a root, and ignores height: offsets of 0.5 and 0.5 give 0.5,
    // inside a radius of 1.
    if (dx * dx + dz * dz <= shakeRadius * shakeRadius) shake->Shake(shakeIntensity, shakeDuration);
}

}  // namespace game
