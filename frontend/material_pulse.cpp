/*
 * Moves the alpha of a graphic up and down between two limits, one step a frame while animating.
 */
#include "frontend/material_pulse.h"

#include <algorithm>

#include "platform/core/time.h"

namespace game {

void MaterialPulse::SetValue(float v) {
    current = v;
    if (engine::ui::Graphic* g = material.get()) g->color.a = v;
}

void MaterialPulse::StopPulse() {
    SetValue(minimum);
    animating = false;
}

void MaterialPulse::Pulse() {
    SetValue(maximum);
    animating = true;
}

void MaterialPulse::Start() {
    // animating is true by default, so this is what keeps the pulse off without pulseOnStart.
    StopPulse();
    if (pulseOnStart) Pulse();
}

void MaterialPulse::Update() { Advance(engine::Time::deltaTime()); }

void MaterialPulse::Advance(float frameSeconds) {
    if (!animating) return;
    const float step = speed * frameSeconds;
    if (rising) {
        // The clamp lands exactly on the limit, which the turn below relies on: 0.9 plus 0.25
        // gives 1.
        SetValue(std::clamp(current + step, minimum, maximum));
        if (current >= maximum) rising = false;
    } else {
        SetValue(std::clamp(current - step, minimum, maximum));
        if (current <= minimum) rising = true;
    }
}

}  // namespace game
