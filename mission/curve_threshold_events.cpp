/*
 * Turns the clock's hour into a curve value and raises an event when two successive evaluations
 * lie across the threshold. `previous` carries the last value from call to call.
 */
#include "mission/curve_threshold_events.h"

#include "foundation/mission_clock.h"

namespace game {

float TimeCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            if (span <= 0.0f) return b.value;
            // Keys (6, 0) and (8, 1) at time 7 give 0 + 1 * 1 / 2 = 0.5.
            return a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return keys.back().value;
}

float CurveThresholdEvents::GetCurrentValue() {
    CurveThresholdEvents* self = instance.get();
    if (!self || self->curve.empty()) return 1.0f;
    self->Evaluate();
    return self->previous;
}

void CurveThresholdEvents::Evaluate() {
    value = curve.Evaluate(MissionClock::GetTimeOfDayHours());
    // With threshold 0.5, the values 0.4, 0.5, 0.6 fire onRise once, at 0.6.
    if (value > threshold && threshold >= previous) onRise.Invoke();
    if (value < threshold && threshold <= previous) onFall.Invoke();
    previous = value;
}

}  // namespace game
