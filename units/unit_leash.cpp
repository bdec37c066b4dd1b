/*
 * Sends a unit towards a point by moving its destination marker, or jumps it there at once with
 * Teleport. Pulls at start, from the designer hook, on a spawn or from the timed watch all end in
 * SendUnitTo, which leaves the unit itself where it stands. Update drives the watch, and
 * checkTimer carries its countdown from frame to frame.
 */
#include "units/unit_leash.h"

#include <fmt/format.h>

#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/nav/ai_path.h"
#include "units/heli_unit.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {

void UnitLeash::SendUnitTo(UnitController* target, SpeedMode speedMode, float x, float y, float z) {
    if (!target) return;
    UnitBody* body = target->GetBody();
    if (body) body->SetSpeedMode(speedMode);
    engine::GameObject* marker = target->GetDestinationMarker();
    if (!marker || !body) {
        // When both parts are missing, the message names the marker.
        engine::Debug::LogError(fmt::format("UnitLeash.SendUnitTo: unit {} ({}) has no {}", target->gameObject().name(),
                                            target->GetId(), marker ? "navigation body" : "destination marker"));
        return;
    }
    marker->transform().SetPosition({x, y, z});
    body->MarkUnitMoving();
    if (HeliUnit* heli = target->GetHeliUnit()) heli->TakeOff();
}

void UnitLeash::Teleport(UnitController* target, bool, float x, float y, float z) {
    if (!target) return;
    target->SetPosition(x, y, z);
    if (UnitBody* body = target->GetBody()) {
        // SetPosition writes transforms only, so the agent has to be moved separately.
        if (body->agent) body->agent->Teleport({x, y, z});
    }
}

void UnitLeash::PullUnit(UnitController* target) {
    const engine::Vector3 p = transform().position();
    SendUnitTo(target, pullSpeedMode, p.x, p.y, p.z);
}

void UnitLeash::PullOwnUnit() { PullUnit(unit.get()); }

void UnitLeash::Start() {
    if (runAtStart) PullUnit(unit.get());
}

void UnitLeash::Update() {
    if (watch) WatchStep();
}

void UnitLeash::WatchStep() {
    if (checkTimer <= 0.0f) {
        // Restarting before the early returns limits the missing anchor error to one per interval
        // instead of one per frame.
        checkTimer = checkInterval;
        if (!unit) return;
        if (!anchor) {
            engine::Debug::LogError(fmt::format("UnitLeash {}: no anchor to watch from", gameObject().name()));
            return;
        }
        const engine::Vector3 a = anchor->position();
        // With maxDistance 600 and a map scale of 0.5, the unit is sent back beyond 300 world
        // units.
        if (engine::Vector3::Distance(unit->transform().position(), a) > maxDistance * MapGrid::GetMapScale()) {
            SendUnitTo(unit.get(), unit->GetBodySpeedMode(), a.x, a.y, a.z);
        }
        return;
    }
    checkTimer = engine::Mathf::Clamp(checkTimer - UnitController::GameStep(), 0.0f, checkInterval);
}

// A registered unit of another type casts to null, which SendUnitTo ignores.
void UnitLeash::PullSpawned(RegisteredUnit& unit) { PullUnit(dynamic_cast<UnitController*>(&unit)); }

}  // namespace game
