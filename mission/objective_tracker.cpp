/*
 * Polls the mission's objectives, which are the direct children of this object. Registration hands
 * the tracker to the scene registry, Init publishes it as the instance that GetRoot reads, and
 * Tick counts down between passes over the children. Capture and restore walk the same children
 * and match them to saved states by trigger id, not by position.
 */
#include "mission/objective_tracker.h"

#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void ObjectiveTracker::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("ObjectiveTracker");
    registry->SetObjectiveTracker(*this);
}

void ObjectiveTracker::Init() {
    instance = this;
    if (!intervalEntry) {
        engine::Debug::LogError("ObjectiveTracker: no interval entry; checking every " +
                                std::to_string(kFallbackInterval) + " s");
    }
}

float ObjectiveTracker::GetInterval() const { return intervalEntry ? intervalEntry->defaultFloat : kFallbackInterval; }

void ObjectiveTracker::Tick() {
    if (countdown <= 0.0f) {
        CheckEndTriggers();
        // Set anew rather than added to, so an overshoot is dropped: with an interval of 1 s and
        // frames of 0.4 s the countdown goes 1, 0.6, 0.2, -0.2, and the fourth tick after a check
        // checks again.
        countdown = GetInterval();
    } else {
        countdown -= engine::Time::deltaTime();
    }
}

void ObjectiveTracker::CheckEndTriggers() {
    if (MissionManager::IsMissionOver()) return;
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).gameObject();
        if (!child.activeSelf()) continue;
        auto* trigger = child.GetComponent<MissionEndTrigger>();
        if (!trigger) continue;
        current = trigger;
        trigger->CheckFromTracker(*this);
    }
}

engine::Transform* ObjectiveTracker::GetRoot() { return instance ? &instance->transform() : nullptr; }

ObjectiveTrackerRecord ObjectiveTracker::CaptureState() const {
    ObjectiveTrackerRecord record;
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).gameObject();
        // Inactive children are recorded too, so a restore can switch objectives off as well as
        // on.
        if (auto* trigger = child.GetComponent<MissionEndTrigger>())
            record.states.push_back({trigger->GetId(), child.activeSelf(), trigger->IsArmed()});
    }
    return record;
}

void ObjectiveTracker::RestoreState(const ObjectiveTrackerRecord& record) {
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).gameObject();
        auto* trigger = child.GetComponent<MissionEndTrigger>();
        if (!trigger) continue;
        // The loop runs on after a match, so with duplicate ids the last state wins; a trigger
        // without a state keeps its present one.
        for (const ObjectiveState& state : record.states) {
            if (state.id != trigger->GetId()) continue;
            child.SetActive(state.active);
            trigger->SetArmed(state.armed);
        }
    }
}

}  // namespace game
