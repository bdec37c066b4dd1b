// UnitBody: the component on a unit's navigation body, between the unit and the pathfinding
// kit's agent. Every frame (ticked by its unit) it sets the agent's maximum speed from the
// unit's speed mode, the ground under it and the game speed, keeps the route line and the
// current path node fresh, copies the destination marker into the agent's destination and tells
// the unit's designer hooks when the terrain changes. The kit calls OnPathEnd on it when the
// agent reaches the end of a path; the body passes that on to its unit.
//
// Speed modes: slow, normal, fast (the stats give a speed for each). Speed indices, as orders
// give them: normal, fast, slow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/nav/ai_path.h"
#include "platform/nav/path_end_receiver.h"
#include "platform/nav/path_search.h"
#include "units/unit_module.h"

namespace game {

class UnitController;
class UnitRouteLine;

// How fast the body moves: the stats' speed of that mode.
enum class SpeedMode : int { Slow = 0, Normal = 1, Fast = 2 };

// The speed as orders give it; it selects the speed mode (an index outside these changes
// nothing).
enum class SpeedIndex : int { Normal = 0, Fast = 1, Slow = 2 };

class UnitBody : public UnitModule, public engine::nav::PathEndReceiver {
public:
    engine::Ref<UnitController> unit;
    engine::Ref<UnitRouteLine> routeLine;
    SpeedMode speedMode = SpeedMode::Normal;
    SpeedIndex speedIndex = SpeedIndex::Normal;
    float baseSpeed = 0.0f;
    engine::Ref<engine::nav::AIPath> agent;
    engine::Ref<engine::nav::AIDestinationSetter> destinationSetter;
    bool halted = false;
    bool held = false;
    // The first node of the agent's path at the last route refresh.
    std::optional<engine::nav::PathNode> currentNode;
    float speedFactor = 1.0f;
    float routeRefreshInterval = 0.6f;  // game seconds
    float routeRefreshTimer = 0.0f;
    bool refreshPhaseDrawn = false;  // the first refresh's phase is drawn at the first tick
    // The tag name of currentNode; none until the first tick, empty text without a node.
    std::optional<std::string> terrainTagName;
    std::vector<engine::Vector3> routePoints;
    bool landed = false;

    template <class V>
    void Fields(V& v) {
        v("routeLine", routeLine);
        v("speedMode", speedMode);
        v("speedIndex", speedIndex);
        v("halted", halted);
        v("held", held);
        v("speedFactor", speedFactor);
        v("routeRefreshInterval", routeRefreshInterval);
        v("landed", landed);
    }

    // Every frame, from the unit: speed (unless halted), route refresh, destination, terrain.
    void Tick() override;
    // The kit's end-of-path notification: the unit's arrival test, when the body has a unit.
    void OnPathEnd() override;
    // Halts: `halted` and the agent's maximum speed 0, until the halt is cleared.
    void StopAgent();
    // Stores the index; 0 to 2 also select the speed mode (0 -> 1, 1 -> 2, 2 -> 0). The new
    // speed reaches the agent at once unless the body is halted.
    void SetSpeedIndex(SpeedIndex index);
    SpeedIndex GetSpeedIndex() const { return speedIndex; }
    SpeedMode GetSpeedMode() const { return speedMode; }
    void SetSpeedMode(SpeedMode mode) { speedMode = mode; }
    // A saved speed: both values as stored (the index does not choose the mode here, so a unit
    // sent at another speed resumes at it), then the speed reaches the agent unless halted.
    void RestoreSpeed(SpeedMode mode, SpeedIndex index);
    // speedMode from speedIndex by the table above (an index outside 0 to 2 changes nothing).
    void RefreshSpeedMode();
    // baseSpeed: 0 when landed, else the stats' speed of the current mode (map units/s).
    void ComputeBaseSpeed();
    // The agent's maximum speed, in world units per second of scaled frame time: base speed x
    // speed factor, clamped to the slow and fast speeds, x map scale x game speed, divided by
    // the weighted node penalty on slowing ground. Only while a mission runs and not paused.
    void ApplyMaxSpeed();
    bool IsHalted() const { return halted; }
    void SetHalted(bool value) { halted = value; }
    void ClearHalted() { halted = false; }
    bool IsHeld() const { return held; }
    void SetHeld(bool value) { held = value; }
    void SetLanded(bool value) { landed = value; }
    void SetSpeedFactor(float factor) { speedFactor = factor; }
    // The penalty of currentNode; 1 without a node.
    float GetTerrainFactor() const;
    // Empty text before the first tick as well as without a node.
    std::string GetTerrainTagName() const { return terrainTagName.value_or(""); }
    // Tells the designer hooks (when the name differs), then stores the name.
    void SetTerrainTagName(const std::string& name);
    UnitRouteLine* GetRouteLine() const { return routeLine.get(); }
    void SetRouteLine(UnitRouteLine* line);
    UnitController* GetUnit() const { return unit.get(); }
    void SetUnit(UnitController* owner);
    int TickOrder() const override { return 1100; }
    // The unit sets its body up when it detaches it at spawn.
    void SetUp(UnitController& owner) override { SetUnit(&owner); }
    // Speed, halt and hold, terrain and route; the unit applies them before its modules'.
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    void ApplyReplayStatus(const UnitStatus& status) override;
    // The unit heads for an ordered destination (moving = 1).
    void MarkUnitMoving();

protected:
    void Awake() override;

private:
    void OnTerrainTagChanged(const std::string& name, const std::optional<std::string>& old);
};

}  // namespace game
