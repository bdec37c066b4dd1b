// The unit's status capture and apply (UnitController::CaptureStatus ... ApplyStoredStatus); the
// records themselves and their saved forms are mission/unit_status.h's.
#include <cmath>

#include "foundation/save_files.h"
#include "mission/scene_registry.h"
#include "mission/unit_status.h"
#include "platform/core/transform.h"
#include "units/ai_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/stamina_unit.h"
#include "units/supply_source_unit.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_route_line.h"

namespace game {
namespace {

// The whole-number part of a finite value (the saved multiplier); 0 for NaN, as the engine's
// conversions do.
float Truncated(float value) { return std::isnan(value) ? 0.0f : std::trunc(value); }

int IdOf(const engine::Ref<UnitController>& unit) { return unit ? unit->GetId() : 0; }

std::optional<std::vector<SerializableVector3>> RoutePointsOf(const UnitBody* body) {
    if (!body) return std::nullopt;
    const UnitRouteLine* line = body->GetRouteLine();
    if (!line || !line->GetTarget() || line->GetTarget()->empty()) return std::nullopt;
    return SaveFiles::ToSerializableVectors(*line->GetTarget());
}

// The fields both records share, captured the same way.
template <class R>
void CaptureCommon(UnitController& u, R& s) {
    s.unitId = u.unitId;
    s.spawnerId = u.spawnerId;
    s.spawnIndex = u.spawnIndex;
    const engine::Vector3 p = u.transform().position();
    const engine::Quaternion q = u.transform().rotation();
    s.positionX = p.x, s.positionY = p.y, s.positionZ = p.z;
    s.rotationW = q.w, s.rotationX = q.x, s.rotationY = q.y, s.rotationZ = q.z;
    s.members = u.members;
    s.woundedCount = static_cast<int>(u.wounded.size());
    s.killed = u.killed;
    s.firepower = u.firepower;
    s.protection = u.protection;
    s.morale = u.morale;
    s.ammunition = u.ammunition;
    s.effectiveness = u.effectiveness;
    s.sightRange = u.sightRange;
    s.weaponRange = u.weaponRange;
    s.fireRange = u.fireRange;
    s.visibilityMultiplier = Truncated(u.visibilityMultiplier);
    s.concealed = u.concealed;
    s.lost = u.lost;
    s.outOfPlay = u.outOfPlay;
    s.visible = u.visible;
    s.endState = static_cast<int>(u.endState);
    s.moving = static_cast<int>(u.moving);
    s.combatState = static_cast<int>(u.combatState);
    s.modeValue = u.modeValue;
    s.zoneProtectionFactor = u.zoneProtectionFactor;
    s.crossfireFactor = u.crossfireFactor;
    s.terrainProtection = u.terrainProtection;
    if (const UnitBody* body = u.GetBody()) s.terrainTagName = body->GetTerrainTagName();
    s.engagementTargetId = IdOf(u.engagementTarget);
    s.observedUnits = SceneRegistry::UnitsToIds(u.observedUnits);
    s.fireTargetId = IdOf(u.fireTarget);
    s.combatValue = u.combatValue;
    s.lastHitStrength = u.lastHitStrength;
    s.signalLevel = u.signalLevel;
    s.routePoints = RoutePointsOf(u.GetBody());
    if (const StaminaUnit* m = u.GetStaminaUnit()) s.staminaValue = m->GetStamina();
    if (const FuelUnit* m = u.GetFuelUnit()) s.fuelLevel = m->GetFuel();
    if (const AiUnit* m = u.GetAiUnit()) s.aiModeKind = m->GetModeKindOrZero();
    s.fireEffectPending = u.fireEffectPending;
    s.fireEffectIntensity = u.fireEffectIntensity;
    s.fireEffectPoint = SerializableVector3(u.fireEffectPoint);
    s.fireEffectCount = u.fireEffectCount;
    s.fireEffectScale = u.fireEffectScale;
    // An effect is captured once.
    u.fireEffectPending = false;
}

void ApplyTargets(UnitController& u, int engagementId, const std::vector<int>& observed, int fireId) {
    u.engagementTarget = SceneRegistry::FindUnitById(engagementId);
    u.observedUnits = SceneRegistry::IdsToUnits(observed);
    u.fireTarget = SceneRegistry::FindUnitById(fireId);
}

void ApplyRoute(UnitBody& body, const std::optional<std::vector<SerializableVector3>>& points) {
    if (UnitRouteLine* line = body.GetRouteLine(); line && points) line->SetTarget(SaveFiles::FromSerializableVectors(*points));
}

void ApplyFireEffect(UnitController& u, bool pending, float intensity, const SerializableVector3& point, int count,
                     float scale) {
    u.fireEffectPending = pending;
    u.fireEffectIntensity = intensity;
    u.fireEffectPoint = point.ToVector3();
    u.fireEffectCount = count;
    u.fireEffectScale = scale;
    if (pending) u.PlayFireEffect();
}

}  // namespace

// ---- Capture and apply -----------------------------------------------------------------------

UnitStatus UnitController::CaptureStatus() {
    UnitStatus s;
    s.active = gameObject().activeSelf();
    if (destinationMarker) {
        const engine::Vector3 m = destinationMarker->transform().position();
        s.markerX = m.x, s.markerY = m.y, s.markerZ = m.z;
    }
    s.baseEffectiveness = baseEffectiveness;
    s.sightRangeOverride = sightRangeOverride;
    s.weaponRangeOverride = weaponRangeOverride;
    s.fireRangeOverride = fireRangeOverride;
    s.stance = static_cast<int>(stance);
    s.reservedState = reservedState;
    s.lastPairFactor = lastPairFactor;
    s.underFireTimer = underFireTimer;
    s.bodyDetached = bodyDetached;
    s.markerDetached = markerDetached;
    if (const UnitBody* b = GetBody()) {
        s.bodySpeedMode = static_cast<int>(b->GetSpeedMode());
        s.bodySpeedIndex = static_cast<int>(b->GetSpeedIndex());
        s.bodyHalted = b->IsHalted();
        s.bodyHeld = b->IsHeld();
    }
    if (const ArtyUnit* m = GetArtyUnit()) {
        s.artyReloadTimer = m->GetReloadTimer();
        s.artyFiring = m->IsFiring();
        s.artyRoundsFired = m->GetRoundsFired();
    }
    if (const HeliUnit* m = GetHeliUnit()) {
        s.heliFlightState = static_cast<int>(m->GetFlightState());
        s.heliRequestedState = static_cast<int>(m->GetRequestedState());
        s.heliLandingBlocked = m->IsLandingBlocked();
    }
    if (const StaminaUnit* m = GetStaminaUnit()) s.staminaLastPosition = SerializableVector3(m->GetLastPosition());
    if (const Transportable* m = GetTransportable()) {
        s.carried = m->IsCarried();
        s.transporterId = m->GetTransporterId();
        s.acceptsTransport = m->AcceptsTransport();
    }
    if (const TransportUnit* m = GetTransportUnit()) s.cargoIds = SceneRegistry::UnitsToIds(m->GetCargo());
    if (const MedicUnit* m = GetMedicUnit()) s.medicCounter = m->GetSuppliesUsed();
    if (const BaseClientUnit* m = GetBaseClientUnit()) {
        s.baseClientFlag = m->GetFlag();
        s.baseClientLevel = m->GetSupplyLevel();
    }
    if (const SupplySourceUnit* m = supplySource.get()) s.supplySourceFlag = m->GetFlag();
    if (const AiUnit* m = GetAiUnit()) {
        s.aiActive = m->IsActive();
        s.aiTargetId = m->GetTargetId();
    }
    if (const ArcTravel* m = GetArcTravel()) {
        s.arcCooldownTimer = m->GetCooldownTimer();
        s.arcLoiterElapsed = m->GetLoiterElapsed();
        s.arcLoitering = m->IsLoitering();
    }
    CaptureCommon(*this, s);
    return s;
}

void UnitController::ApplyStatus(const UnitStatus& s) {
    // 1. The object's own active flag.
    gameObject().SetActive(s.active);
    // 2. Strength and meters; cohesion follows the stored morale (cohesion is not stored).
    members = s.members;
    SetWoundedCount(s.woundedCount);
    killed = s.killed;
    firepower = s.firepower;
    protection = s.protection;
    morale = s.morale;
    cohesion = s.morale;
    // 3. Ammunition, effectiveness, ranges.
    ammunition = s.ammunition;
    effectiveness = s.effectiveness;
    baseEffectiveness = s.baseEffectiveness;
    sightRange = s.sightRange;
    weaponRange = s.weaponRange;
    fireRange = s.fireRange;
    visibilityMultiplier = s.visibilityMultiplier;
    sightRangeOverride = s.sightRangeOverride;
    weaponRangeOverride = s.weaponRangeOverride;
    fireRangeOverride = s.fireRangeOverride;
    // 4. Flags.
    concealed = s.concealed;
    lost = s.lost;
    outOfPlay = s.outOfPlay;
    SetVisible(s.visible);
    // 5. States and factors.
    endState = static_cast<decltype(endState)>(s.endState);
    moving = static_cast<decltype(moving)>(s.moving);
    combatState = static_cast<decltype(combatState)>(s.combatState);
    stance = static_cast<decltype(stance)>(s.stance);
    reservedState = s.reservedState;
    modeValue = s.modeValue;
    zoneProtectionFactor = s.zoneProtectionFactor;
    crossfireFactor = s.crossfireFactor;
    lastPairFactor = s.lastPairFactor;
    terrainProtection = s.terrainProtection;
    // 6. Other units by id.
    ApplyTargets(*this, s.engagementTargetId, s.observedUnits, s.fireTargetId);
    underFireTimer = s.underFireTimer;
    combatValue = s.combatValue;
    lastHitStrength = s.lastHitStrength;
    signalLevel = s.signalLevel;
    bodyDetached = s.bodyDetached;
    markerDetached = s.markerDetached;
    // 7. Position (a detached body and marker follow), then the rotation.
    SetPosition(s.positionX, s.positionY, s.positionZ);
    transform().SetRotation(engine::Quaternion{s.rotationX, s.rotationY, s.rotationZ, s.rotationW});
    // 8. The marker where it was.
    if (destinationMarker) destinationMarker->transform().SetPosition({s.markerX, s.markerY, s.markerZ});
    // 9. The body: halt and hold first, so that the stored speed reaches the agent only when the
    // body may move; the stored mode is kept as it was (see UnitBody::RestoreSpeed).
    if (UnitBody* b = GetBody()) {
        b->SetHalted(s.bodyHalted);
        b->SetHeld(s.bodyHeld);
        b->RestoreSpeed(static_cast<SpeedMode>(s.bodySpeedMode), static_cast<SpeedIndex>(s.bodySpeedIndex));
        if (s.terrainTagName) b->SetTerrainTagName(*s.terrainTagName);
        ApplyRoute(*b, s.routePoints);
    }
    // 10. Modules, each only when present.
    if (ArtyUnit* m = GetArtyUnit()) {
        m->SetReloadTimer(s.artyReloadTimer);
        m->SetFiring(s.artyFiring);
        m->SetRoundsFired(s.artyRoundsFired);
    }
    if (HeliUnit* m = GetHeliUnit()) {
        m->SetFlightStateRaw(static_cast<FlightState>(s.heliFlightState));
        m->SetRequestedState(static_cast<FlightState>(s.heliRequestedState));
        m->SetLandingBlocked(s.heliLandingBlocked);
    }
    if (StaminaUnit* m = GetStaminaUnit()) {
        m->SetStamina(s.staminaValue);
        m->SetLastPosition(s.staminaLastPosition.ToVector3());
    }
    if (FuelUnit* m = GetFuelUnit()) m->SetFuel(s.fuelLevel);
    if (Transportable* m = GetTransportable()) {
        m->SetCarried(s.carried);
        m->RestoreTransporter(s.transporterId);
        m->SetAcceptsTransport(s.acceptsTransport);
    }
    if (TransportUnit* m = GetTransportUnit()) m->SetCargo(SceneRegistry::IdsToUnits(s.cargoIds));
    if (MedicUnit* m = GetMedicUnit()) m->SetSuppliesUsed(s.medicCounter);
    if (BaseClientUnit* m = GetBaseClientUnit()) {
        m->SetFlag(s.baseClientFlag);
        m->SetSupplyLevel(s.baseClientLevel);
    }
    if (SupplySourceUnit* m = supplySource.get()) m->SetFlag(s.supplySourceFlag);
    if (AiUnit* m = GetAiUnit()) {
        m->SetActive(s.aiActive);
        m->SetTargetId(SceneRegistry::FindUnitById(s.aiTargetId) ? s.aiTargetId : 0);
        m->SetModeByKind(s.aiModeKind);
    }
    if (ArcTravel* m = GetArcTravel()) {
        m->SetCooldownTimer(s.arcCooldownTimer);
        m->SetLoiterElapsed(s.arcLoiterElapsed);
        m->SetLoitering(s.arcLoitering);
    }
    // 11. The fire effect, played again when it was pending.
    ApplyFireEffect(*this, s.fireEffectPending, s.fireEffectIntensity, s.fireEffectPoint, s.fireEffectCount,
                    s.fireEffectScale);
    // 12. Where the unit came from.
    spawnerId = s.spawnerId;
    spawnIndex = s.spawnIndex;
    restored = true;
}

UnitReplayState UnitController::CaptureReplayState() {
    UnitReplayState s;
    CaptureCommon(*this, s);
    return s;
}

std::optional<UnitReplayState> UnitController::CaptureIfChanged() {
    UnitReplayState state = CaptureReplayState();
    if (!lastReplayState) {
        lastReplayState = state;
        return state;
    }
    if (state.DiffersFrom(*lastReplayState)) return state;
    return std::nullopt;
}

void UnitController::ApplyStoredStatus(const UnitReplayState& s) {
    members = s.members;
    SetWoundedCount(s.woundedCount);
    killed = s.killed;
    firepower = s.firepower;
    protection = s.protection;
    morale = s.morale;
    ammunition = s.ammunition;
    effectiveness = s.effectiveness;
    sightRange = s.sightRange;
    weaponRange = s.weaponRange;
    fireRange = s.fireRange;
    visibilityMultiplier = s.visibilityMultiplier;
    concealed = s.concealed;
    lost = s.lost;
    outOfPlay = s.outOfPlay;
    SetVisible(s.visible);
    endState = static_cast<decltype(endState)>(s.endState);
    moving = static_cast<decltype(moving)>(s.moving);
    combatState = static_cast<decltype(combatState)>(s.combatState);
    modeValue = s.modeValue;
    zoneProtectionFactor = s.zoneProtectionFactor;
    crossfireFactor = s.crossfireFactor;
    terrainProtection = s.terrainProtection;
    ApplyTargets(*this, s.engagementTargetId, s.observedUnits, s.fireTargetId);
    combatValue = s.combatValue;
    lastHitStrength = s.lastHitStrength;
    signalLevel = s.signalLevel;
    SetPosition(s.positionX, s.positionY, s.positionZ);
    transform().SetRotation(engine::Quaternion{s.rotationX, s.rotationY, s.rotationZ, s.rotationW});
    if (UnitBody* b = GetBody()) {
        if (s.terrainTagName) b->SetTerrainTagName(*s.terrainTagName);
        ApplyRoute(*b, s.routePoints);
    }
    if (StaminaUnit* m = GetStaminaUnit()) m->SetStamina(s.staminaValue);
    if (FuelUnit* m = GetFuelUnit()) m->SetFuel(s.fuelLevel);
    if (AiUnit* m = GetAiUnit()) m->SetModeByKind(s.aiModeKind);
    ApplyFireEffect(*this, s.fireEffectPending, s.fireEffectIntensity, s.fireEffectPoint, s.fireEffectCount,
                    s.fireEffectScale);
    spawnerId = s.spawnerId;
    spawnIndex = s.spawnIndex;
    restored = true;
}

}  // namespace game
