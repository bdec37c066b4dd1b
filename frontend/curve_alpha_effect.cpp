/*
 * Toggle and the Play calls choose a direction, Step works out the next time that way, and Apply
 * raises events, writes the alpha and commits the time. At either end state returns to 2, while
 * lastDirection remembers the way so that Toggle can reverse it.
 */
#include "frontend/curve_alpha_effect.h"

#include <algorithm>

#include "platform/core/time.h"

namespace game {

void CurveAlphaEffect::Toggle() {
    // The first toggle plays forward, as lastDirection starts at 2; one made in mid-fade turns
    // back from the current time.
    const int next = lastDirection == 0 ? 1 : 0;
    state = lastDirection = next;
}

void CurveAlphaEffect::PlayForward() { state = lastDirection = 0; }

void CurveAlphaEffect::PlayBackward() { state = lastDirection = 1; }

void CurveAlphaEffect::Update() { Step(engine::Time::deltaTime()); }

void CurveAlphaEffect::Step(float seconds) {
    if (state == 0)
        nextTime = std::clamp(time + seconds, 0.0f, duration);
    else if (state == 1)
        nextTime = std::clamp(time - seconds, 0.0f, duration);
    else
        return;
    Apply();
}

void CurveAlphaEffect::Apply() {
    // Must run before time takes nextTime, because events are tested against the interval between
    // the two.
    FireCrossedEvents();
    if (graphic) {
        colour = graphic->color;
        colour.a = curve.Evaluate(nextTime);
        graphic->color = colour;
    }
    time = nextTime;
    // The clamp in Step gives exactly 0 or duration at the ends, so equality is enough to detect
    // them.
    if (time == 0.0f || time == duration) state = 2;
}

void CurveAlphaEffect::FireCrossedEvents() {
    for (const CurveEvent& e : events) {
        if (e.direction == 0 && time <= e.time && e.time < nextTime) e.event.Invoke();
        if (e.direction == 1 && nextTime < e.time && e.time <= time) e.event.Invoke();
    }
}

}  // namespace game
