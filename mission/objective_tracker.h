// ObjectiveTracker: the parent of a mission's objectives. Each child object carries a
// MissionEndTrigger; the tracker checks the active ones at a fixed interval of frame time while
// the mission runs, advancing the armed ones towards firing. The scene registry runs Init at
// start-up and Tick every frame while the mission runs; the world snapshot captures and
// restores the objectives' states through it.
//
//     Registry
//       Objectives      ObjectiveTracker (intervalEntry: config/objective_interval)
//         Hold the ford   MissionEndTrigger (mode 1, win)
//         Keep a unit     MissionEndTrigger (mode 2, loss)
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "foundation/objective_tracker_record.h"
#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class MissionEndTrigger;

class ObjectiveTracker : public engine::Behaviour, public SceneRegistrant {
public:
    // The check interval without an interval entry (logged at Init).
    static constexpr float kFallbackInterval = 1.0f;

    static inline engine::EngineStatic<engine::Ref<ObjectiveTracker>> instance;

    // Its defaultFloat is the check interval in seconds of frame time.
    std::shared_ptr<ConfigEntity> intervalEntry;
    // Time to the next check; the first tick checks at once.
    float countdown = 0.0f;
    // The trigger last looked at.
    engine::Ref<MissionEndTrigger> current;

    template <class V>
    void Fields(V& v) {
        v("intervalEntry", intervalEntry);
    }

    // SceneRegistry::SetObjectiveTracker (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up, run once by the scene registry (virtual so tests can record the call): becomes
    // the instance.
    virtual void Init();
    // Frame step, run by the scene registry while the mission runs: when the countdown has run
    // out, CheckEndTriggers and a new countdown of one interval; otherwise the countdown goes
    // down by the frame time.
    virtual void Tick();
    // One check: nothing once the mission is over (tested once, before the children); else
    // every child whose object is active itself and carries a MissionEndTrigger is checked in
    // child order (the armed ones advance and may fire).
    void CheckEndTriggers();
    // The check interval: intervalEntry's defaultFloat, or kFallbackInterval without an entry.
    float GetInterval() const;

    // The tracker's transform, the root of every objective; none without an instance.
    static engine::Transform* GetRoot();

    // Per child carrying a MissionEndTrigger, active or not, in child order: (id, the child's
    // own active state, armed).
    ObjectiveTrackerRecord CaptureState() const;
    // For each child's trigger, every state of the record with its id (in record order) sets the
    // child's active state and the armed flag; elapsed and listed are kept.
    void RestoreState(const ObjectiveTrackerRecord& record);
};

}  // namespace game
