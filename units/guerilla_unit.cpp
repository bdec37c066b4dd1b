/*
 * Checks the body's terrain on a countdown and sets the unit's concealment from it; leaving the
 * terrain reveals the unit even in combat or when disabled.
 */
#include "units/guerilla_unit.h"

#include <algorithm>

#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {

void GuerillaUnit::Init(UnitController& owner) {
    unit = &owner;
    if (stats) enabled = stats->enabledAtStart;
}

void GuerillaUnit::Tick() {
    if (!unit) return;
    if (countdown <= 0.0f) {
        Check();
        if (stats) countdown = stats->checkInterval;
    }
    // Runs in the checking frame too: with an interval of 5 and steps of 1, checks fall on ticks
    // 1, 6 and 11.
    countdown -= UnitController::GameStep();
}

void GuerillaUnit::Check() {
    const UnitBody* body = unit->GetBody();
    if (!SetUpComplete("GuerillaUnit", !stats ? "stats asset" : !body ? "body" : nullptr)) return;
    // Off the graph the body has no terrain, and no listed name stands for none.
    const std::string terrain = body->GetTerrainTagName();
    const auto& list = stats->concealmentTerrains;
    const bool onTerrain = !terrain.empty() && std::find(list.begin(), list.end(), terrain) != list.end();
    if (!onTerrain) {
        unit->SetConcealed(false);
    } else if (enabled && unit->GetCombatState() == CombatState::None) {
        unit->SetConcealed(true);
    }
}

void GuerillaUnit::Disable() {
    // With the flag down, later checks can only reveal.
    enabled = false;
    if (unit) unit->SetConcealed(false);
}

}  // namespace game
