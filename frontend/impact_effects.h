// ImpactEffects: what the map shows where rounds land. While enabled it fills the units' impact
// hook: each artillery round, air-strike pass and mine blast leaves a puff of smoke and a short
// flash at its point on the map (an object that removes itself after a few seconds), and shakes
// the camera when the point lies within shakeRadius world units of the main camera's centre on
// the map. At the lowest quality level the particle systems emit nothing; the shake stays.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/impact_hooks.h"

namespace game {

class CameraShake;

class ImpactEffects : public engine::Behaviour {
public:
    engine::Ref<CameraShake> shake;
    float shakeRadius = 1.0f;
    float shakeIntensity = 0.01f;
    float shakeDuration = 0.35f;
    // World units: the puff's size on the map.
    float smokeSize = 0.08f;
    float lifetime = 4.0f;

    template <class V>
    void Fields(V& v) {
        v("shake", shake);
        v("shakeRadius", shakeRadius);
        v("shakeIntensity", shakeIntensity);
        v("shakeDuration", shakeDuration);
        v("smokeSize", smokeSize);
        v("lifetime", lifetime);
    }

    // Makes the effect of one impact now.
    void Spawn(ImpactKind kind, engine::Vector3 point);
    // Impacts shown since the scene started.
    int spawned() const { return spawned_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int spawned_ = 0;
};

}  // namespace game
