// UnitLeash: keeps one unit near an anchor. At start it can send the unit to the leash's own
// position; while watching it checks, every checkInterval game seconds, whether the unit has
// strayed farther than maxDistance (map units) from the anchor and sends it back.
//
// Its static SendUnitTo is the one way for code outside the radio orders (the computer-
// controlled behaviour, patrols, designer triggers, spawners) to send a unit towards a point:
// it sets the unit's speed mode and puts its destination marker there; the pathfinding agent
// does the rest. It sends no report and leaves the unit's ordered `destination` alone.
//
//     UnitLeash::SendUnitTo(&unit, 1, x, 0, z);
#pragma once

#include "mission/registered_parts.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "units/unit_body.h"

namespace game {

class UnitController;

class UnitLeash : public SpawnLeash {
public:
    // SpawnLeash: PullUnit of the spawned unit.
    void PullSpawned(RegisteredUnit& unit) override;

    int id = 0;
    engine::Ref<UnitController> unit;
    bool runAtStart = true;
    SpeedMode pullSpeedMode = SpeedMode::Normal;
    bool watch = false;
    float checkInterval = 60.0f;  // game seconds
    float checkTimer = 0.0f;
    engine::Ref<engine::Transform> anchor;
    float maxDistance = 600.0f;  // map units

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("unit", unit);
        v("runAtStart", runAtStart);
        v("pullSpeedMode", pullSpeedMode);
        v("watch", watch);
        v("checkInterval", checkInterval);
        v("anchor", anchor);
        v("maxDistance", maxDistance);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    // Kept for the scene-object id protocol; nothing to do for a leash.
    void RefreshId() {}

    // Nothing without a unit. The body's speed mode becomes speedMode; then, when the unit has
    // both a destination marker and a body, the marker goes to (x, y, z), the unit is marked
    // moving and a helicopter takes off. Otherwise an error is logged and nothing moves.
    static void SendUnitTo(UnitController* target, SpeedMode speedMode, float x, float y, float z);
    // Puts the unit and its detached body and marker at (x, y, z) at once; the body's agent drops
    // its path and searches from there. Nothing without a unit. The flag changes nothing: every
    // body flag (halted, held, landed) would stop or block the unit after the jump.
    static void Teleport(UnitController* target, bool flag, float x, float y, float z);
    // SendUnitTo with pullSpeedMode to the leash's own position.
    void PullUnit(UnitController* target);
    // Designer hook: PullUnit of the leash's own unit.
    void PullOwnUnit();

protected:
    void Start() override;
    void Update() override;

private:
    void WatchStep();
};

}  // namespace game
