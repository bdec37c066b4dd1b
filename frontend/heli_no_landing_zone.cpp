/*
 * Passes a helicopter's entry and exit on to its unit as a landing block, which then stays with
 * the unit.
 */
#include "frontend/heli_no_landing_zone.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "units/heli_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

// Null for a collider without a UnitController or a unit without a HeliUnit; both handlers then do
// nothing.
HeliUnit* HeliOf(engine::Collider& c) {
    auto* unit = c.gameObject().GetComponent<UnitController>();
    return unit ? unit->GetHeliUnit() : nullptr;
}

}  // namespace

void HeliNoLandingZone::OnTriggerEnter(engine::Collider& other) {
    if (!blockLanding) return;
    if (HeliUnit* heli = HeliOf(other)) heli->SetLandingBlocked(true);
}

void HeliNoLandingZone::OnTriggerExit(engine::Collider& other) {
    if (HeliUnit* heli = HeliOf(other)) heli->SetLandingBlocked(false);
}

}  // namespace game
