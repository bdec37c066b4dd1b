/*
 * Both cables draw the same curve: a straight span plus a bend weighted by half a sine wave. Aim
 * refreshes the span and facing, and Point places each line vertex. The swaying cable redraws each
 * frame, so it follows a moving far end, while the hanging one keeps the shape it got in Start.
 */
#include "frontend/cables.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "platform/anim/effect_random.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

engine::Vector3 HangingCable::Point(engine::Vector3 own, engine::Vector3 s, engine::Vector3 bend, int i, int n) {
    // Runs from 0 at the first point to 1 at the last; n = 1 would divide by zero, which Count()
    // prevents. With 5 points, i = 2 gives t = 0.5, where the sine is 1 and the full bend applies.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    return own + s * t + bend * std::sin(t * kPi);
}

bool HangingCable::Aim() {
    if (!farEnd) {
        engine::Debug::LogError(fmt::format("{}: the cable has no far end", gameObject().name()));
        return false;
    }
    span = farEnd->position() - transform().position();
    // A zero span has no direction to look along, so the old rotation stays.
    if (span.sqrMagnitude() > 0.0f) transform().SetRotation(engine::Quaternion::LookRotation(span));
    return true;
}

void HangingCable::Start() {
    if (pointCount < 2)
        engine::Debug::LogError(fmt::format("{}: a cable needs at least 2 points; it is drawn with 2", gameObject().name()));
    line = gameObject().GetComponent<engine::LineRenderer>();
    if (!line) return;
    line->SetPositionCount(Count());
    Aim();
    const engine::Vector3 own = transform().position();
    const engine::Vector3 droop = engine::Vector3::ClampMagnitude(gravityDirection * sag, sag);
    for (int i = 0; i < Count(); ++i) line->SetPosition(i, Point(own, span, droop, i, Count()));
}

void SwayingCable::Start() {
    if (pointCount < 2)
        engine::Debug::LogError(fmt::format("{}: a cable needs at least 2 points; it is drawn with 2", gameObject().name()));
    line = gameObject().GetComponent<engine::LineRenderer>();
    if (line) line->SetPositionCount(Count());
    phase = engine::EffectRandom::Shared().Range(0.0f, 3.14f);
}

void SwayingCable::Update() { Step(engine::Time::deltaTime()); }

void SwayingCable::Step(float seconds) {
    Aim();
    phase += swaySpeed * seconds;
    // The phase restarts at 0 without carrying the remainder over; the next line does the same for
    // a negative swaySpeed.
    if (phase > 2 * kPi) phase = 0.0f;
    if (phase < 0.0f) phase = 2 * kPi;
    if (!line) return;
    const engine::Vector3 own = transform().position();
    // The vertical term turns twice as fast as the sideways one, giving a pendulum-like arc: phase
    // 0 gives (0, -swayY / 2), phase pi / 2 gives (swayX, swayY / 2).
    const engine::Vector3 local{std::sin(phase) * swayX, swayY * std::cos(2 * phase + kPi) * 0.5f, 0.0f};
    // Needs the rotation Aim has just set: with the object facing along the span, local x and y
    // lie across the cable.
    const engine::Vector3 sway = transform().TransformDirection(local) * swayScale;
    const engine::Vector3 droop = engine::Vector3::ClampMagnitude(gravityDirection * sag, sag);
    if (line->positionCount() != Count()) line->SetPositionCount(Count());
    for (int i = 0; i < Count(); ++i) line->SetPosition(i, Point(own, span, sway + droop, i, Count()));
}

}  // namespace game
