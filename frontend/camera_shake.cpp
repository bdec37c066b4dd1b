/*
 * Shake picks the live view, makes sure it has a camera offset and keeps that as the target;
 * Update writes random x and y into it until the time runs out, then zeroes it. The target is
 * chosen only in Shake, so a running shake stays with its view when another goes live.
 */
#include "frontend/camera_shake.h"

#include "platform/anim/effect_random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void CameraShake::Start() {
    if (!brain) brain = gameObject().GetComponent<engine::CameraBrain>();
}

void CameraShake::Shake(float i, float duration) {
    // Covers a call that arrives before Start has run.
    if (!brain) brain = gameObject().GetComponent<engine::CameraBrain>();
    engine::CameraView* live = brain ? brain->LiveView() : nullptr;
    if (!live) return;
    shaking = true;
    intensity = i;
    timeLeft = duration;
    engine::CameraOffset* extension = live->gameObject().GetComponent<engine::CameraOffset>();
    if (!extension) {
        extension = &live->gameObject().AddComponent<engine::CameraOffset>();
        extension->offset = engine::Vector3::zero();
    }
    offset = *extension;
}

void CameraShake::Update() {
    if (!active || !shaking || engine::Time::timeScale() <= 0.0f) return;
    // A duration of 0 goes straight to the else branch, which is how CameraNoiseDecay's zero gain
    // clears the offset on the next running Update.
    if (timeLeft > 0.0f) {
        timeLeft -= engine::Time::deltaTime();
        if (offset) {
            engine::EffectRandom& r = engine::EffectRandom::Shared();
            const float x = r.Range(-1.0f, 1.0f) * intensity;
            const float y = r.Range(-1.0f, 1.0f) * intensity;
            offset->offset = {x, y, offset->offset.z};
        }
    } else {
        shaking = false;
        if (offset) offset->offset = engine::Vector3::zero();
    }
}

}  // namespace game
