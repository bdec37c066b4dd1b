/*
 * Each update gates on the game flags, PullUnits picks units near the trigger, and Pull decides
 * whether each one needs a new order.
 */
#include "mission/area_trigger.h"

#include "foundation/game_state_flags.h"
#include "mission/registered_unit.h"
#include "mission/scene_registry.h"
#include "platform/core/game_object.h"

namespace game {

void AreaTrigger::Update() {
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag2()) return;
    PullUnits();
}

void AreaTrigger::PullUnits() {
    const engine::Vector3 p = transform().position();
    for (const auto& ref : SceneRegistry::FindUnitsInRadius(true, false, true, p.x, p.y, p.z, radius)) {
        RegisteredUnit* unit = ref.get();
        if (!unit || unit->IsOutOfPlay()) continue;
        // The two tests are independent: matching either is enough, and with both switches off no
        // unit is pulled.
        if (bySide && unit->StatsSide() == side) Pull(*unit);
        if (byAllegiance && unit->StatsAllegiance() == allegiance) Pull(*unit);
    }
}

void AreaTrigger::Pull(RegisteredUnit& unit) {
    if (skipAiModes) {
        if (unit.IsExemptFromAreaCalls()) return;
    }
    const engine::Vector3 centre = transform().position();
    // A unit without a destination marker cannot be sent anywhere; trying every frame would
    // repeat the leash's error every frame.
    engine::GameObject* marker = unit.GetDestinationMarker();
    if (!marker) return;
    // This measures from the marker, not the unit: with an arrival distance of 5, a marker 5 away
    // is left and one 6 away causes a new order.
    if (engine::Vector3::Distance(marker->transform().position(), centre) <= unit.ArrivalDistance()) return;
    unit.SendTo(speedMode, centre);
}

}  // namespace game
