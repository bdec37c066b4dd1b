/*
 * Drives the pathfinding agent of one unit: each tick sets its maximum speed, and at intervals its
 * path is read back. That periodic read sets `currentNode`, on which the speed, the terrain factor
 * and the terrain tag rest until the next one, so a tick's speed uses the node found by an earlier
 * refresh. Orders enter through SetSpeedIndex and StopAgent, and while `halted` is set the methods
 * here pass no new speed to the agent.
 */
#include "units/unit_body.h"

#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/save_files.h"
#include "mission/map_grid.h"
#include "mission/unit_event_trigger.h"
#include "mission/unit_status.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/nav/pathfinding_manager.h"
#include "units/unit_controller.h"
#include "units/unit_route_line.h"

namespace game {

void UnitBody::Awake() {
    agent = GetComponent<engine::nav::AIPath>();
    destinationSetter = GetComponent<engine::nav::AIDestinationSetter>();
    speedMode = SpeedMode::Normal;
}

void UnitBody::SetUnit(UnitController* owner) { unit = owner; }

void UnitBody::SetRouteLine(UnitRouteLine* line) { routeLine = line; }

void UnitBody::Tick() {
    if (!halted) {
        ComputeBaseSpeed();
        ApplyMaxSpeed();
    }
    const float step = UnitController::GameStep();
    if (!refreshPhaseDrawn) {
        // Bodies that start together would refresh their routes in the same frames for good:
        // the first refresh comes at a phase drawn from the seeded generator instead.
        refreshPhaseDrawn = true;
        // A zero or negative interval draws nothing; the timer is then never below it and the
        // route refreshes every tick.
        if (routeRefreshInterval > 0.0f) routeRefreshTimer = engine::Random::Range(0.0f, routeRefreshInterval);
    }
    if (routeRefreshTimer < routeRefreshInterval) {
        routeRefreshTimer += step;
    } else {
        if (agent && agent->hasPath()) {
            if (routeLine && unit && unit->stats) {
                if (unit->stats->GetStraightRoute()) {
                    routePoints.clear();
                    const auto& points = agent->pathPoints();
                    // A straight line needs only the two ends; with fewer than two points the line
                    // keeps its last target.
                    if (points.size() >= 2) {
                        routePoints.push_back(points.front());
                        routePoints.push_back(points.back());
                        routeLine->SetTarget(routePoints);
                    }
                } else {
                    routeLine->SetTarget(agent->pathPoints());
                }
            }
            if (!agent->pathNodes().empty()) currentNode = agent->pathNodes().front();
        }
        // Restarts at this tick's step, not at 0, so the refreshing tick counts towards the next
        // wait. With an interval of 0.5 and steps of 0.25 the next refresh comes two ticks later;
        // from 0 it would take three.
        routeRefreshTimer = step;
    }
    if (destinationSetter) destinationSetter->UpdateDestination();
    std::string name;
    if (engine::nav::PathfindingManager::instance && currentNode) {
        name = engine::nav::PathfindingManager::instance->GetTagName(currentNode->tag);
    }
    // Runs before the name is stored because it compares the two. While no name has been stored
    // yet, even an empty one is passed to the hook.
    OnTerrainTagChanged(name, terrainTagName);
    terrainTagName = name;
}

void UnitBody::OnPathEnd() {
    if (unit) unit->OnPathEnd();
}

void UnitBody::StopAgent() {
    halted = true;
    if (agent) agent->maxSpeed = 0.0f;
}

void UnitBody::SetSpeedIndex(SpeedIndex index) {
    speedIndex = index;
    RefreshSpeedMode();
    ComputeBaseSpeed();
    // A halted unit keeps standing; the new speed applies when the halt is cleared.
    if (!halted) ApplyMaxSpeed();
}

void UnitBody::RestoreSpeed(SpeedMode mode, SpeedIndex index) {
    speedIndex = index;
    speedMode = mode;
    ComputeBaseSpeed();
    if (!halted) ApplyMaxSpeed();
}

void UnitBody::RefreshSpeedMode() {
    switch (speedIndex) {
        case SpeedIndex::Normal: speedMode = SpeedMode::Normal; break;
        case SpeedIndex::Fast: speedMode = SpeedMode::Fast; break;
        case SpeedIndex::Slow: speedMode = SpeedMode::Slow; break;
        default: break;
    }
}

void UnitBody::ComputeBaseSpeed() {
    if (landed) {
        baseSpeed = 0.0f;
        return;
    }
    if (!unit || !unit->stats) return;
    switch (speedMode) {
        case SpeedMode::Slow: baseSpeed = unit->stats->GetSpeedMode0(); break;
        case SpeedMode::Normal: baseSpeed = unit->stats->GetSpeedMode1(); break;
        case SpeedMode::Fast: baseSpeed = unit->stats->GetSpeedMode2(); break;
        default: break;
    }
}

void UnitBody::ApplyMaxSpeed() {
    // Leaving here keeps the agent's previous maximum speed; it is not set to 0.
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag2()) return;
    if (!unit || !unit->stats) return;
    const QX_UniversalStatsSO& s = *unit->stats;
    // With slow 2, fast 6, base 4 and factor 2, the product 8 is clamped to 6; a map scale of 0.5
    // and game speed 2 then give 6. The scales come after the clamp, so the result may lie outside
    // the slow-to-fast range.
    float speed = engine::Mathf::Clamp(baseSpeed * speedFactor, s.GetSpeedMode0(), s.GetSpeedMode2()) *
                  MapGrid::GetMapScale() * static_cast<float>(MissionClock::GetSpeed());
    // A penalty of 0 or 1 counts as ordinary ground. Continuing with speed 6, penalty 3 and weight
    // 0.5 make a divisor of 1.5 and a speed of 4.
    if (s.GetTerrainSlowdown() && currentNode && currentNode->penalty > 1) {
        // A weight of 0 (or less) in the content would make the speed infinite or NaN: no
        // slowdown then.
        const float divisor = s.GetTerrainPenaltyWeight() * static_cast<float>(currentNode->penalty);
        if (divisor > 0.0f) speed /= divisor;
    }
    if (agent) agent->maxSpeed = speed;
}

float UnitBody::GetTerrainFactor() const {
    return currentNode ? static_cast<float>(currentNode->penalty) : 1.0f;
}

void UnitBody::SetTerrainTagName(const std::string& name) {
    OnTerrainTagChanged(name, terrainTagName);
    terrainTagName = name;
}

void UnitBody::OnTerrainTagChanged(const std::string& name, const std::optional<std::string>& old) {
    if (old && *old == name) return;
    if (unit && unit->eventTrigger) unit->eventTrigger->OnTerrainChanged(name);
}

void UnitBody::MarkUnitMoving() {
    if (unit) unit->SetMoving(MoveState::Moving);
}

void UnitBody::CaptureStatus(UnitStatus& s) const {
    s.bodySpeedMode = static_cast<int>(GetSpeedMode());
    s.bodySpeedIndex = static_cast<int>(GetSpeedIndex());
    s.bodyHalted = IsHalted();
    s.bodyHeld = IsHeld();
    s.terrainTagName = GetTerrainTagName();
    // A missing or empty route writes nothing to the status, and ApplyReplayStatus leaves the line
    // alone when the status holds no route.
    if (const UnitRouteLine* line = routeLine.get(); line && line->GetTarget() && !line->GetTarget()->empty())
        s.routePoints = SaveFiles::ToSerializableVectors(*line->GetTarget());
}

void UnitBody::ApplyStatus(const UnitStatus& s) {
    // Halt and hold first, so that the stored speed reaches the agent only when the body may
    // move; the stored mode is kept as it was (see RestoreSpeed).
    SetHalted(s.bodyHalted);
    SetHeld(s.bodyHeld);
    RestoreSpeed(static_cast<SpeedMode>(s.bodySpeedMode), static_cast<SpeedIndex>(s.bodySpeedIndex));
    ApplyReplayStatus(s);
}

void UnitBody::ApplyReplayStatus(const UnitStatus& s) {
    // Goes through the setter, so a restored name that differs from the current one also reaches
    // the terrain hook.
    if (s.terrainTagName) SetTerrainTagName(*s.terrainTagName);
    if (routeLine && s.routePoints) routeLine->SetTarget(SaveFiles::FromSerializableVectors(*s.routePoints));
}

}  // namespace game
