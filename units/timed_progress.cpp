/*
 * Moves a unit's map token by interpolating between two stored points over game time. SetState
 * decides what a report does to the token and, for a glide, sets from, to and progress; Tick then
 * carries the glide to its end. Progress equal to duration means at rest, which is how Init leaves
 * it.
 */
#include "units/timed_progress.h"

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "units/unit_controller.h"
#include "units/unit_radio.h"

namespace game {

void TimedProgress::SetUnit(UnitController& owner) { unit = &owner; }

void TimedProgress::Init() {
    if (tokenObject) token = tokenObject->GetComponent<MapToken>();
    progress = duration;
}

void TimedProgress::Tick() {
    if (enabledSetting && !enabledSetting->GetBool()) return;
    if (progress >= duration) return;
    // The clamp makes the last step land exactly on duration, so the token ends on the target and
    // the arrival test below holds. With duration 1 and steps of 0.4, progress goes 0.4, 0.8, 1.
    progress = engine::Mathf::Clamp(progress + UnitController::GameStep(), 0.0f, duration);
    if (!token) return;
    const float t = duration > 0.0f ? progress / duration : 1.0f;
    token->transform().SetPosition(engine::Vector3::Lerp(from, to, t));
    if (progress >= duration) token->EnableCollider();
}

void TimedProgress::SetState(int value) {
    if (!enabledSetting) {
        engine::Debug::LogError(fmt::format("TimedProgress on {}: no enabledSetting; the unit's map token is not kept",
                                            gameObject().name()));
        return;
    }
    if (!enabledSetting->GetBool()) return;
    if (!unit) {
        state = value;
        return;
    }
    if (!token) {
        if (value != 0) {
            SpawnUnitToken();
        } else {
            SpawnAnonymousToken();
        }
        state = value;
        return;
    }
    // This applies only to an existing token; the branch above has already returned when there was
    // none.
    if (unit->IsOutOfPlay()) {
        DestroyToken();
        return;
    }
    // The swap goes one way: an own token that gets a 0 glides on with its label unchanged.
    if (state == 0 && value != 0) {
        DestroyToken();
        SpawnUnitToken();
        // Spawning gives no token when the unit has no stats.
        if (!token) return;
    }
    // Starting from where the token stands now lets a report during a glide redirect it without a
    // jump.
    from = token->transform().position();
    to = unit->Position();
    progress = 0.0f;
    token->DisableCollider();
    state = value;
}

void TimedProgress::DestroyToken() {
    if (token) engine::Destroy(token->gameObject());
    token = nullptr;
}

void TimedProgress::SpawnUnitToken() {
    if (!unit || !unit->GetStats()) return;
    const std::string label = unit->GetRadio() ? unit->GetRadio()->GetCallsign() : unit->gameObject().name();
    const engine::Vector3 p = unit->Position();
    token = MapGrid::SpawnMarker(-1, label, unit->GetStats()->GetSide(), static_cast<int>(unit->GetStats()->GetKind()),
                                 p.x, p.y, p.z);
}

void TimedProgress::SpawnAnonymousToken() {
    if (!unit || !unit->GetStats()) return;
    const engine::Vector3 p = unit->Position();
    token = MapGrid::SpawnMarker(-1, kAnonymousLabel, kAnonymousSide, static_cast<int>(unit->GetStats()->GetKind()), p.x,
                                 p.y, p.z);
}

}  // namespace game
