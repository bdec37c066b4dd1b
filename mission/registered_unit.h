// RegisteredUnit: what the mission layer asks of a unit -- the scene registry's start-up, frame
// steps and spatial queries, the unit spawner, the designer triggers, the goal zones, the world
// snapshot and the replay. The unit controller of units/ implements it; mission code reaches a
// unit only through this interface (GetComponent<RegisteredUnit>() on its object).
//
//     for (const auto& unit : SceneRegistry::FindUnitsInRadius(true, false, true, x, y, z, r))
//         if (unit && !unit->IsOutOfPlay()) unit->Halt();
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "mission/unit_status.h"

namespace game {

class RegisteredPatrolRoute;

class RegisteredUnit : public engine::Behaviour {
public:
    // The unit id (0: none yet) and its setter.
    virtual int GetId() const = 0;
    virtual void SetId(int id) = 0;
    // The campaign id of the unit's stats view; none when the unit has no stats.
    virtual std::optional<int> StatsUnitId() const = 0;
    // The side and the allegiance of the unit's stats view.
    virtual int StatsSide() const = 0;
    virtual int StatsAllegiance() const = 0;
    // The number of the stats view's unit kind (units/unit_stats.h); none without stats.
    virtual std::optional<int> StatsKind() const = 0;
    // The number of the AI module's mode kind (units/ai_unit.h); none without an AI module.
    virtual std::optional<int> AiModeKindNumber() const = 0;

    // Whether the unit takes part in the scene (it has what it needs to spawn).
    virtual bool CanTakePart() const = 0;
    // Once, when the registry starts the scene or registers a spawned unit.
    virtual void Spawn() = 0;
    // Every frame while the mission runs.
    virtual void FrameUpdate() = 0;
    // Says once that the unit's set-up is incomplete (what a step threw).
    virtual void ReportSetupFault(const std::string& what) = 0;

    virtual bool IsOutOfPlay() const = 0;
    virtual bool IsVisible() const = 0;
    // Shows or hides the unit (its visual, path line and marker).
    virtual void SetVisible(bool value) = 0;
    // Carried by a transporter at the moment.
    virtual bool IsCarried() const = 0;
    // A helicopter in flight.
    virtual bool IsAirborne() const = 0;

    virtual void Halt() = 0;
    virtual void SetPosition(float x, float y, float z) = 0;

    // An area trigger's call: whether the unit's AI keeps it out of area calls, the unit's
    // destination marker (none: it cannot be sent), how near the marker counts as arrived, and
    // the call itself (the leash's SendUnitTo).
    virtual bool IsExemptFromAreaCalls() const = 0;
    virtual engine::GameObject* GetDestinationMarker() const = 0;
    virtual float ArrivalDistance() const = 0;
    virtual void SendTo(int speedMode, const engine::Vector3& at) = 0;

    // The spawner's steps: strength variation, the route link (a trigger relay) and binding it
    // to a route, where the unit came from.
    virtual void AddMembers(int n) = 0;
    virtual bool HasRouteLink() const = 0;
    virtual void FollowRoute(RegisteredPatrolRoute& route) = 0;
    virtual void SetSpawnerId(int id) = 0;
    virtual void SetSpawnIndex(int index) = 0;

    // The world snapshot's side: the saved status, and whether a restore reached the unit.
    virtual UnitStatus CaptureStatus() = 0;
    virtual void ApplyStatus(const UnitStatus& status) = 0;
    virtual bool WasRestored() const = 0;
    virtual void SetRestored(bool value) = 0;
    virtual void HidePathLine() = 0;

    // The replay's side: states, the first state kept for comparison.
    virtual UnitReplayState CaptureReplayState() = 0;
    virtual std::optional<UnitReplayState> CaptureIfChanged() = 0;
    virtual void ApplyStoredStatus(const UnitReplayState& state) = 0;
    virtual bool HasFirstReplayState() const = 0;
    virtual void SetFirstReplayState(const UnitReplayState& state) = 0;
};

}  // namespace game
