/*
 * Takes a mission condition from its test to its consequences. OnEnable starts the delay or
 * completes at once, Tick advances the timers and calls Check, and Check evaluates the condition
 * and calls Complete when it is met. Complete then acts on units, objects, triggers and other
 * zones, whose flags their own checks may read later. Area kinds work on foundUnits, which
 * QueryArea must refresh first.
 */
#include "mission/goal_zone.h"

#include <algorithm>

#include "foundation/mission_clock.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/mission_services.h"
#include "mission/registered_unit.h"
#include "mission/scene_registry.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void GoalZone::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("GoalZone");
    registry->RegisterGoalZone(*this);
}

void GoalZone::Init() {}

void GoalZone::OnEnable() {
    // RestoreState may switch the object on; without this guard that would redraw the delay or run
    // the consequences again.
    if (restoring) return;
    if (kind == GoalZoneKind::Timer) {
        // The draw changes `delay` itself: 10 with delayRandom 2 may become 11, and the next
        // enabling then draws between 9 and 13.
        if (delayRandom != 0.0f) delay += engine::Random::Range(-delayRandom, delayRandom);
        delayTimer = 0.0f;
        delayRunning = true;
    } else if (kind == GoalZoneKind::Immediate) {
        Complete();
    }
}

void GoalZone::Tick() {
    // At game speed 2, a frame of 0.02 s advances the timers by 0.04.
    const float step = engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
    if (delayRunning) {
        // Tested before the step is added, so a delay of 0 completes on the first Tick.
        if (delayTimer >= delay) {
            delayRunning = false;
            Complete();
        } else {
            delayTimer += step;
        }
    }
    // Clearing `completed` through SetCompleted resumes the checks, but Complete still refuses a
    // `once` zone by completedOnce.
    if (once && completed) return;
    if (checkTimer >= checkInterval) {
        // Restarts from this frame's step, so the frame counts towards the next interval.
        checkTimer = step;
        Check();
    } else {
        checkTimer += step;
    }
}

void GoalZone::QueryArea() {
    const engine::Vector3 p = transform().position();
    if (shape == ZoneShape::Sphere) {
        foundUnits = SceneRegistry::FindUnitsInRadius(excludeCarried, excludeAirborne, excludeOutOfPlay, p.x, p.y, p.z,
                                                      radius);
    } else if (shape == ZoneShape::Box) {
        foundUnits = SceneRegistry::FindUnitsInBox(excludeCarried, excludeAirborne, excludeOutOfPlay, p.x, p.y, p.z,
                                                   boxSize.x, boxSize.y, boxSize.z);
    }
}

// Matches by object identity against the last query's result, so QueryArea has to run first.
bool GoalZone::HoldsUnitOf(const engine::GameObject& object) const {
    return std::any_of(foundUnits.begin(), foundUnits.end(),
                       [&](const auto& unit) { return unit && &unit->gameObject() == &object; });
}

void GoalZone::Check() {
    // Moved before the query, so that the area is centred on the target's present position.
    if (followTarget && target) transform().SetPosition(target->position());
    switch (kind) {
        case GoalZoneKind::OtherZones: {
            // `all` is also the neutral start value: true for "and", false for "or". An empty list
            // therefore gives true with `all` and false without it.
            bool r = all;
            for (const auto& zone : zones) {
                if (!zone) continue;  // a destroyed zone takes no part
                r = all ? (r && zone->satisfied) : (r || zone->satisfied);
            }
            if (r != invert) {
                // Comes before Complete, which writes `satisfied` directly; after a completion
                // this call would find no change and onSatisfied would stay silent.
                SetSatisfied(true);
                Complete();
            } else {
                SetSatisfied(false);
                onNotMet.Invoke();
            }
            break;
        }
        case GoalZoneKind::UnitsInside: {
            QueryArea();
            // Emptied at each check, so that a unit that has since left the area is not halted.
            unitsInside.clear();
            bool r = all;
            for (const auto& object : objects) {
                bool found = false;
                // Only the listed object's own units go into unitsInside, to be halted.
                for (const auto& unit : foundUnits) {
                    if (!unit || !object || &unit->gameObject() != object.get()) continue;
                    found = true;
                    if (std::find(unitsInside.begin(), unitsInside.end(), unit) == unitsInside.end())
                        unitsInside.push_back(unit);
                }
                // An empty entry counts as not found, so with `all` it keeps the condition unmet.
                r = all ? (r && found) : (r || found);
            }
            if (r) {
                Complete();
                SetSatisfied(true);
            } else {
                SetSatisfied(false);
            }
            break;
        }
        case GoalZoneKind::AreaClear: {
            QueryArea();
            // `all` plays no part here: one listed unit inside is enough to fail, and an empty
            // list counts as clear.
            const bool anyInside = std::any_of(objects.begin(), objects.end(),
                                               [&](const auto& object) { return object && HoldsUnitOf(*object); });
            if (anyInside) {
                SetSatisfied(false);
            } else {
                Complete();
                SetSatisfied(true);
            }
            break;
        }
        case GoalZoneKind::OutOfPlay: {
            bool r = all;
            for (const auto& object : objects) {
                if (!object) continue;
                auto* unit = object->GetComponent<RegisteredUnit>();
                if (!unit) continue;
                currentUnit = unit;
                if (inactiveCounts && !object->activeInHierarchy()) {
                    r = r || !all;
                } else {
                    // With `all`, a unit out of play leaves r alone and one still in play makes it
                    // false; without `all`, a unit out of play makes it true and one in play
                    // leaves it alone. Out, in, out with `all` gives true, false, false.
                    r = unit->IsOutOfPlay() ? (r || !all) : (r && !all);
                }
            }
            if (r) {
                Complete();
                SetSatisfied(true);
            } else {
                SetSatisfied(false);
            }
            break;
        }
        default:
            break;
    }
}

void GoalZone::Complete() {
    if (disabled || (once && completedOnce)) return;
    // Set ahead of the consequences, so that anything they call already reads the zone as
    // completed.
    completed = true;
    if (haltUnits) {
        for (const auto& unit : unitsInside) {
            if (unit) unit->Halt();
        }
    }
    for (const auto& object : activateOnComplete) {
        if (object) object->SetActive(true);
    }
    for (const auto& object : deactivateOnComplete) {
        if (object) object->SetActive(false);
    }
    for (const auto& trigger : triggersToFire) {
        if (trigger) trigger->Fire();
    }
    for (const auto& zone : zonesToDisable) {
        if (zone) zone->Disable();
    }
    for (const auto& zone : zonesToSatisfy) {
        if (zone) zone->SetSatisfiedQuiet(true);
    }
    // Runs after zonesToSatisfy, so a zone in both lists ends unsatisfied.
    for (const auto& zone : zonesToUnsatisfy) {
        if (zone) zone->SetSatisfiedQuiet(false);
    }
    MissionManager::AddScore(points);
    onCompletedNamed.Invoke(gameObject().name() + kNameSeparator + std::to_string(MissionManager::GetGameHours()));
    ApplyCampaignEffects();
    // Written last and without an event, so a zone that names itself in zonesToUnsatisfy still
    // ends satisfied.
    satisfied = true;
    completedOnce = true;
}

void GoalZone::ApplyCampaignEffects() const {
    // With no handler set, the completion goes through without campaign effects.
    if (const auto& apply = MissionServices::Get().applyGoalZoneEffects) apply(*this);
}

void GoalZone::SetSatisfied(bool value) {
    // Repeated checks with the same result stop here, so the events mark changes only.
    if (satisfied == value) return;
    satisfied = value;
    (value ? onSatisfied : onUnsatisfied).Invoke();
}

GoalZoneRecord GoalZone::CaptureState() const {
    // The values are matched by position, so their order must follow GoalZoneRecord.
    return {id, gameObject().activeSelf(), satisfied, disabled, completed, completedOnce, delayRunning, delayTimer,
            checkTimer};
}

void GoalZone::RestoreState(const GoalZoneRecord& record) {
    restoring = true;
    gameObject().SetActive(record.active);
    restoring = false;
    // Copied after the switch, so nothing that switching the object sets off can overwrite the
    // recorded state.
    satisfied = record.satisfied;
    disabled = record.disabled;
    completed = record.completed;
    completedOnce = record.completedOnce;
    delayRunning = record.delayRunning;
    delayTimer = record.delayTimer;
    checkTimer = record.checkTimer;
}

}  // namespace game
