#include "mission/area_trigger.h"

#include "foundation/game_state_flags.h"
#include "mission/scene_registry.h"
#include "platform/core/game_object.h"
#include "units/ai_unit.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"

namespace game {

void AreaTrigger::Update() {
    if (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag2()) return;
    PullUnits();
}

void AreaTrigger::PullUnits() {
    const engine::Vector3 p = transform().position();
    for (const auto& ref : SceneRegistry::FindUnitsInRadius(true, false, true, p.x, p.y, p.z, radius)) {
        UnitController* unit = ref.get();
        if (!unit || unit->IsOutOfPlay()) continue;
        if (bySide && unit->GetStats()->GetSide() == side) Pull(*unit);
        if (byAllegiance && unit->GetStats()->GetAllegiance() == allegiance) Pull(*unit);
    }
}

void AreaTrigger::Pull(UnitController& unit) {
    if (skipAiModes) {
        if (AiUnit* ai = unit.GetAiUnit(); ai && (ai->GetModeKind() == AiModeKind::AreaExempt || ai->IgnoresAreaCalls())) return;
    }
    const engine::Vector3 centre = transform().position();
    // A unit without a destination marker cannot be sent anywhere; trying every frame would
    // repeat the leash's error every frame.
    engine::GameObject* marker = unit.GetDestinationMarker();
    if (!marker) return;
    if (engine::Vector3::Distance(marker->transform().position(), centre) <= unit.arrivalDistance) return;
    UnitLeash::SendUnitTo(&unit, speedMode, centre.x, centre.y, centre.z);
}

}  // namespace game
