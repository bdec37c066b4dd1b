// The unit's status capture and apply (UnitController::CaptureStatus ... ApplyStoredStatus): the
// unit's own fields here, the body's and every module's through their status hooks, in the order
// of the unit's module list. The records and their saved forms are mission/unit_status.h's.
#include <cmath>

#include "mission/scene_registry.h"
#include "mission/unit_status.h"
#include "platform/core/transform.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_module.h"
#include "units/unit_registry.h"

namespace game {
namespace {

// The whole-number part of a finite value (the saved multiplier); 0 for NaN, as the engine's
// conversions do.
float Truncated(float value) { return std::isnan(value) ? 0.0f : std::trunc(value); }

int IdOf(const engine::Ref<UnitController>& unit) { return unit ? unit->GetId() : 0; }

}  // namespace

UnitStatus UnitController::CaptureStatus() {
    UnitStatus s;
    s.unitId = unitId;
    s.active = gameObject().activeSelf();
    s.spawnerId = spawnerId;
    s.spawnIndex = spawnIndex;
    const engine::Vector3 p = transform().position();
    const engine::Quaternion q = transform().rotation();
    s.positionX = p.x, s.positionY = p.y, s.positionZ = p.z;
    s.rotationW = q.w, s.rotationX = q.x, s.rotationY = q.y, s.rotationZ = q.z;
    if (destinationMarker) {
        const engine::Vector3 m = destinationMarker->transform().position();
        s.markerX = m.x, s.markerY = m.y, s.markerZ = m.z;
    }
    s.members = members;
    s.woundedCount = static_cast<int>(wounded.size());
    s.killed = killed;
    s.firepower = firepower;
    s.protection = protection;
    s.morale = morale;
    s.ammunition = ammunition;
    s.effectiveness = effectiveness;
    s.baseEffectiveness = baseEffectiveness;
    s.sightRange = sightRange;
    s.weaponRange = weaponRange;
    s.fireRange = fireRange;
    s.visibilityMultiplier = Truncated(visibilityMultiplier);
    s.sightRangeOverride = sightRangeOverride;
    s.weaponRangeOverride = weaponRangeOverride;
    s.fireRangeOverride = fireRangeOverride;
    s.concealed = concealed;
    s.lost = lost;
    s.outOfPlay = outOfPlay;
    s.visible = visible;
    s.endState = static_cast<int>(endState);
    s.moving = static_cast<int>(moving);
    s.combatState = static_cast<int>(combatState);
    s.stance = static_cast<int>(stance);
    s.reservedState = reservedState;
    s.modeValue = modeValue;
    s.zoneProtectionFactor = zoneProtectionFactor;
    s.crossfireFactor = crossfireFactor;
    s.lastPairFactor = lastPairFactor;
    s.terrainProtection = terrainProtection;
    s.engagementTargetId = IdOf(engagementTarget);
    s.observedUnits = UnitRegistry::UnitsToIds(observedUnits);
    s.underFireTimer = underFireTimer;
    s.fireTargetId = IdOf(fireTarget);
    s.combatValue = combatValue;
    s.lastHitStrength = lastHitStrength;
    s.signalLevel = signalLevel;
    s.bodyDetached = bodyDetached;
    s.markerDetached = markerDetached;
    s.fireEffectPending = fireEffectPending;
    s.fireEffectIntensity = fireEffectIntensity;
    s.fireEffectPoint = SerializableVector3(fireEffectPoint);
    s.fireEffectCount = fireEffectCount;
    s.fireEffectScale = fireEffectScale;
    for (const engine::Ref<UnitModule>& m : std::vector<engine::Ref<UnitModule>>(Modules())) {
        if (m) m->CaptureStatus(s);
    }
    // An effect is captured once.
    fireEffectPending = false;
    return s;
}

void UnitController::ApplyStatus(const UnitStatus& s) { ApplyFields(s, true); }

UnitReplayState UnitController::CaptureReplayState() { return CaptureStatus().ReplayState(); }

std::optional<UnitReplayState> UnitController::CaptureIfChanged() {
    UnitReplayState state = CaptureReplayState();
    if (!lastReplayState) {
        lastReplayState = state;
        return state;
    }
    if (state.DiffersFrom(*lastReplayState)) return state;
    return std::nullopt;
}

void UnitController::ApplyStoredStatus(const UnitReplayState& s) { ApplyFields(UnitStatus::FromReplayState(s), false); }

// The fields a replay state lacks are applied only for a whole status.
void UnitController::ApplyFields(const UnitStatus& s, bool whole) {
    // 1. The object's own active flag.
    if (whole) gameObject().SetActive(s.active);
    // 2. Strength and meters; cohesion follows the stored morale (cohesion is not stored).
    members = s.members;
    SetWoundedCount(s.woundedCount);
    killed = s.killed;
    firepower = s.firepower;
    protection = s.protection;
    morale = s.morale;
    if (whole) cohesion = s.morale;
    // 3. Ammunition, effectiveness, ranges.
    ammunition = s.ammunition;
    effectiveness = s.effectiveness;
    if (whole) baseEffectiveness = s.baseEffectiveness;
    sightRange = s.sightRange;
    weaponRange = s.weaponRange;
    fireRange = s.fireRange;
    visibilityMultiplier = s.visibilityMultiplier;
    if (whole) {
        sightRangeOverride = s.sightRangeOverride;
        weaponRangeOverride = s.weaponRangeOverride;
        fireRangeOverride = s.fireRangeOverride;
    }
    // 4. Flags.
    concealed = s.concealed;
    lost = s.lost;
    outOfPlay = s.outOfPlay;
    SetVisible(s.visible);
    // 5. States and factors.
    endState = static_cast<decltype(endState)>(s.endState);
    moving = static_cast<decltype(moving)>(s.moving);
    combatState = static_cast<decltype(combatState)>(s.combatState);
    if (whole) {
        stance = static_cast<decltype(stance)>(s.stance);
        reservedState = s.reservedState;
    }
    modeValue = s.modeValue;
    zoneProtectionFactor = s.zoneProtectionFactor;
    crossfireFactor = s.crossfireFactor;
    if (whole) lastPairFactor = s.lastPairFactor;
    terrainProtection = s.terrainProtection;
    // 6. Other units by id.
    engagementTarget = UnitRegistry::FindUnitById(s.engagementTargetId);
    observedUnits = UnitRegistry::IdsToUnits(s.observedUnits);
    fireTarget = UnitRegistry::FindUnitById(s.fireTargetId);
    if (whole) underFireTimer = s.underFireTimer;
    combatValue = s.combatValue;
    lastHitStrength = s.lastHitStrength;
    signalLevel = s.signalLevel;
    if (whole) {
        bodyDetached = s.bodyDetached;
        markerDetached = s.markerDetached;
    }
    // 7. Position (a detached body and marker follow), then the rotation.
    SetPosition(s.positionX, s.positionY, s.positionZ);
    transform().SetRotation(engine::Quaternion{s.rotationX, s.rotationY, s.rotationZ, s.rotationW});
    // 8. The marker where it was.
    if (whole && destinationMarker) destinationMarker->transform().SetPosition({s.markerX, s.markerY, s.markerZ});
    // 9. The body, before the modules: a module's restore (a helicopter's landing) acts on the
    // restored body.
    if (UnitBody* b = GetBody()) whole ? b->ApplyStatus(s) : b->ApplyReplayStatus(s);
    // 10. The other modules, in list order.
    for (const engine::Ref<UnitModule>& m : std::vector<engine::Ref<UnitModule>>(Modules())) {
        if (!m || m.get() == unitBody.get()) continue;
        whole ? m->ApplyStatus(s) : m->ApplyReplayStatus(s);
    }
    // 11. The fire effect, played again when it was pending.
    fireEffectPending = s.fireEffectPending;
    fireEffectIntensity = s.fireEffectIntensity;
    fireEffectPoint = s.fireEffectPoint.ToVector3();
    fireEffectCount = s.fireEffectCount;
    fireEffectScale = s.fireEffectScale;
    if (s.fireEffectPending) PlayFireEffect();
    // 12. Where the unit came from.
    spawnerId = s.spawnerId;
    spawnIndex = s.spawnIndex;
    restored = true;
}

}  // namespace game
