// UnitStatus and UnitReplayState: a unit's state as plain values, the records that the world
// snapshot and the replay store.
//
// UnitStatus is the whole unit, modules included, as a save game keeps it: the world snapshot
// takes one per registered unit and gives it back to the unit with the same id when a game is
// continued. UnitReplayState is the smaller state a replay frame keeps. Other units appear as
// unit ids, resolved through the scene registry when a state is applied. A module the unit lacks
// is stored as 0, false or none. The unit captures and applies both (units/unit_status.cpp).
//
// Both list their fields once, in one table (VisitFields), in their saved order. A status is
// saved keyed by field name; the world snapshot stores its long list of statuses as rows of
// values in that same order (WriteRows / ReadRows), which keeps a save of two hundred units
// small.
//
//     UnitStatus s = unit.CaptureStatus();
//     other.ApplyStatus(s);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/serializable_vector3.h"
#include "platform/io/cbor.h"
#include "platform/io/record.h"

namespace game {

struct UnitStatus {
    int unitId = 0;
    bool active = false;
    int spawnerId = 0;
    int spawnIndex = 0;
    float positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
    float rotationW = 1.0f, rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;
    float markerX = 0.0f, markerY = 0.0f, markerZ = 0.0f;
    int members = 0;
    int woundedCount = 0;
    int killed = 0;
    float firepower = 0.0f;
    float protection = 0.0f;
    float morale = 0.0f;
    float ammunition = 0.0f;
    float effectiveness = 0.0f;
    float baseEffectiveness = 0.0f;
    float sightRange = 0.0f;
    float weaponRange = 0.0f;
    float fireRange = 0.0f;
    float visibilityMultiplier = 0.0f;  // truncated toward zero to a whole number
    float sightRangeOverride = 0.0f;
    float weaponRangeOverride = 0.0f;
    float fireRangeOverride = 0.0f;
    bool concealed = false;
    bool lost = false;
    bool outOfPlay = false;
    bool visible = false;
    int endState = 0;
    int moving = 0;
    int combatState = 0;
    int stance = 0;
    int reservedState = 0;
    int modeValue = 0;
    float zoneProtectionFactor = 0.0f;
    float crossfireFactor = 0.0f;
    float lastPairFactor = 0.0f;
    float terrainProtection = 0.0f;
    std::optional<std::string> terrainTagName;  // none without a body
    std::optional<int> reservedReference;       // always empty
    int engagementTargetId = 0;
    std::vector<int> observedUnits;
    float underFireTimer = 0.0f;
    int fireTargetId = 0;
    float combatValue = 0.0f;
    float lastHitStrength = 0.0f;
    float signalLevel = 0.0f;
    bool bodyDetached = false;
    bool markerDetached = false;
    int bodySpeedMode = 0;
    int bodySpeedIndex = 0;
    bool bodyHalted = false;
    bool bodyHeld = false;
    // The route line's points; none without a route line or without points.
    std::optional<std::vector<SerializableVector3>> routePoints;
    float artyReloadTimer = 0.0f;
    bool artyFiring = false;
    int artyRoundsFired = 0;
    int heliFlightState = 0;
    int heliRequestedState = 0;
    bool heliLandingBlocked = false;
    float staminaValue = 0.0f;
    SerializableVector3 staminaLastPosition;
    float fuelLevel = 0.0f;
    bool carried = false;
    int transporterId = 0;
    bool acceptsTransport = false;
    std::vector<int> cargoIds;
    int medicCounter = 0;
    bool baseClientFlag = false;
    float baseClientLevel = 0.0f;
    bool supplySourceFlag = false;
    bool aiActive = false;
    int aiTargetId = 0;
    int aiModeKind = 0;
    float arcCooldownTimer = 0.0f;
    float arcLoiterElapsed = 0.0f;
    bool arcLoitering = false;
    bool fireEffectPending = false;
    float fireEffectIntensity = 0.0f;
    SerializableVector3 fireEffectPoint;
    int fireEffectCount = 0;
    float fireEffectScale = 0.0f;

    // The field table: v(name, field) for every saved field, in saved order. Every field is in
    // the record's first format version; a field added later gets its version here, and the
    // readers skip it for older files.
    template <class Self, class V>
    static void VisitFields(Self& s, V&& v) {
        v("unitId", s.unitId);
        v("active", s.active);
        v("spawnerId", s.spawnerId);
        v("spawnIndex", s.spawnIndex);
        v("positionX", s.positionX);
        v("positionY", s.positionY);
        v("positionZ", s.positionZ);
        v("rotationW", s.rotationW);
        v("rotationX", s.rotationX);
        v("rotationY", s.rotationY);
        v("rotationZ", s.rotationZ);
        v("markerX", s.markerX);
        v("markerY", s.markerY);
        v("markerZ", s.markerZ);
        v("members", s.members);
        v("woundedCount", s.woundedCount);
        v("killed", s.killed);
        v("firepower", s.firepower);
        v("protection", s.protection);
        v("morale", s.morale);
        v("ammunition", s.ammunition);
        v("effectiveness", s.effectiveness);
        v("baseEffectiveness", s.baseEffectiveness);
        v("sightRange", s.sightRange);
        v("weaponRange", s.weaponRange);
        v("fireRange", s.fireRange);
        v("visibilityMultiplier", s.visibilityMultiplier);
        v("sightRangeOverride", s.sightRangeOverride);
        v("weaponRangeOverride", s.weaponRangeOverride);
        v("fireRangeOverride", s.fireRangeOverride);
        v("concealed", s.concealed);
        v("lost", s.lost);
        v("outOfPlay", s.outOfPlay);
        v("visible", s.visible);
        v("endState", s.endState);
        v("moving", s.moving);
        v("combatState", s.combatState);
        v("stance", s.stance);
        v("reservedState", s.reservedState);
        v("modeValue", s.modeValue);
        v("zoneProtectionFactor", s.zoneProtectionFactor);
        v("crossfireFactor", s.crossfireFactor);
        v("lastPairFactor", s.lastPairFactor);
        v("terrainProtection", s.terrainProtection);
        v("terrainTagName", s.terrainTagName);
        v("reservedReference", s.reservedReference);
        v("engagementTargetId", s.engagementTargetId);
        v("observedUnits", s.observedUnits);
        v("underFireTimer", s.underFireTimer);
        v("fireTargetId", s.fireTargetId);
        v("combatValue", s.combatValue);
        v("lastHitStrength", s.lastHitStrength);
        v("signalLevel", s.signalLevel);
        v("bodyDetached", s.bodyDetached);
        v("markerDetached", s.markerDetached);
        v("bodySpeedMode", s.bodySpeedMode);
        v("bodySpeedIndex", s.bodySpeedIndex);
        v("bodyHalted", s.bodyHalted);
        v("bodyHeld", s.bodyHeld);
        v("routePoints", s.routePoints);
        v("artyReloadTimer", s.artyReloadTimer);
        v("artyFiring", s.artyFiring);
        v("artyRoundsFired", s.artyRoundsFired);
        v("heliFlightState", s.heliFlightState);
        v("heliRequestedState", s.heliRequestedState);
        v("heliLandingBlocked", s.heliLandingBlocked);
        v("staminaValue", s.staminaValue);
        v("staminaLastPosition", s.staminaLastPosition);
        v("fuelLevel", s.fuelLevel);
        v("carried", s.carried);
        v("transporterId", s.transporterId);
        v("acceptsTransport", s.acceptsTransport);
        v("cargoIds", s.cargoIds);
        v("medicCounter", s.medicCounter);
        v("baseClientFlag", s.baseClientFlag);
        v("baseClientLevel", s.baseClientLevel);
        v("supplySourceFlag", s.supplySourceFlag);
        v("aiActive", s.aiActive);
        v("aiTargetId", s.aiTargetId);
        v("aiModeKind", s.aiModeKind);
        v("arcCooldownTimer", s.arcCooldownTimer);
        v("arcLoiterElapsed", s.arcLoiterElapsed);
        v("arcLoitering", s.arcLoitering);
        v("fireEffectPending", s.fireEffectPending);
        v("fireEffectIntensity", s.fireEffectIntensity);
        v("fireEffectPoint", s.fireEffectPoint);
        v("fireEffectCount", s.fireEffectCount);
        v("fireEffectScale", s.fireEffectScale);
    }

    // Statuses as rows: each a list of the field values in table order.
    static engine::OrderedJson WriteRows(const std::vector<UnitStatus>& statuses);
    // Throws engine::record::ReadError naming path on a row of the wrong length or kind.
    static std::vector<UnitStatus> ReadRows(const engine::OrderedJson& rows, const std::string& path);
    // The same rows in the direct CBOR form; reading throws engine::CborReader::Miss where the
    // JSON reader would fail.
    static void WriteRows(engine::CborWriter& w, const std::vector<UnitStatus>& statuses);
    static std::vector<UnitStatus> ReadRows(engine::CborReader& r);

    // The keyed form's field visitor for the direct CBOR form.
    template <class V>
    friend void EngineRecordVisit(const UnitStatus& s, V&& v) {
        VisitFields(s, [&](const char* name, const auto& field) { v(name, field, engine::record::FieldVersions{}); });
    }
    template <class V>
    friend void EngineRecordVisit(UnitStatus& s, V&& v) {
        VisitFields(s, [&](const char* name, auto& field) { v(name, field, engine::record::FieldVersions{}); });
    }

    friend void EngineRecordWrite(engine::OrderedJson& out, const UnitStatus& s);
    friend void EngineRecordRead(const engine::OrderedJson& in, UnitStatus& s, const std::string& path, int version);
    friend bool operator==(const UnitStatus&, const UnitStatus&) = default;
};

struct UnitReplayState {
    int unitId = 0;
    int spawnerId = 0;
    int spawnIndex = 0;
    float positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
    float rotationW = 1.0f, rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;
    int members = 0;
    int woundedCount = 0;
    int killed = 0;
    float firepower = 0.0f;
    float protection = 0.0f;
    float morale = 0.0f;
    float ammunition = 0.0f;
    float effectiveness = 0.0f;
    float sightRange = 0.0f;
    float weaponRange = 0.0f;
    float fireRange = 0.0f;
    float visibilityMultiplier = 0.0f;
    bool concealed = false;
    bool lost = false;
    bool outOfPlay = false;
    bool visible = false;
    int endState = 0;
    int moving = 0;
    int combatState = 0;
    int modeValue = 0;
    float zoneProtectionFactor = 0.0f;
    float crossfireFactor = 0.0f;
    float terrainProtection = 0.0f;
    std::optional<std::string> terrainTagName;
    int engagementTargetId = 0;
    std::vector<int> observedUnits;
    int fireTargetId = 0;
    float combatValue = 0.0f;
    float lastHitStrength = 0.0f;
    float signalLevel = 0.0f;
    std::optional<std::vector<SerializableVector3>> routePoints;
    float staminaValue = 0.0f;
    float fuelLevel = 0.0f;
    int aiModeKind = 0;
    bool fireEffectPending = false;
    float fireEffectIntensity = 0.0f;
    SerializableVector3 fireEffectPoint;
    int fireEffectCount = 0;
    float fireEffectScale = 0.0f;

    template <class Self, class V>
    static void VisitFields(Self& s, V&& v) {
        v("unitId", s.unitId);
        v("spawnerId", s.spawnerId);
        v("spawnIndex", s.spawnIndex);
        v("positionX", s.positionX);
        v("positionY", s.positionY);
        v("positionZ", s.positionZ);
        v("rotationW", s.rotationW);
        v("rotationX", s.rotationX);
        v("rotationY", s.rotationY);
        v("rotationZ", s.rotationZ);
        v("members", s.members);
        v("woundedCount", s.woundedCount);
        v("killed", s.killed);
        v("firepower", s.firepower);
        v("protection", s.protection);
        v("morale", s.morale);
        v("ammunition", s.ammunition);
        v("effectiveness", s.effectiveness);
        v("sightRange", s.sightRange);
        v("weaponRange", s.weaponRange);
        v("fireRange", s.fireRange);
        v("visibilityMultiplier", s.visibilityMultiplier);
        v("concealed", s.concealed);
        v("lost", s.lost);
        v("outOfPlay", s.outOfPlay);
        v("visible", s.visible);
        v("endState", s.endState);
        v("moving", s.moving);
        v("combatState", s.combatState);
        v("modeValue", s.modeValue);
        v("zoneProtectionFactor", s.zoneProtectionFactor);
        v("crossfireFactor", s.crossfireFactor);
        v("terrainProtection", s.terrainProtection);
        v("terrainTagName", s.terrainTagName);
        v("engagementTargetId", s.engagementTargetId);
        v("observedUnits", s.observedUnits);
        v("fireTargetId", s.fireTargetId);
        v("combatValue", s.combatValue);
        v("lastHitStrength", s.lastHitStrength);
        v("signalLevel", s.signalLevel);
        v("routePoints", s.routePoints);
        v("staminaValue", s.staminaValue);
        v("fuelLevel", s.fuelLevel);
        v("aiModeKind", s.aiModeKind);
        v("fireEffectPending", s.fireEffectPending);
        v("fireEffectIntensity", s.fireEffectIntensity);
        v("fireEffectPoint", s.fireEffectPoint);
        v("fireEffectCount", s.fireEffectCount);
        v("fireEffectScale", s.fireEffectScale);
    }

    // Whether any compared field differs (CaptureIfChanged's test): everything but the ids,
    // the fire effect's intensity, point and scale; of the lists only their lengths, and of the
    // route only when both states have one.
    bool DiffersFrom(const UnitReplayState& other) const;

    template <class V>
    friend void EngineRecordVisit(const UnitReplayState& s, V&& v) {
        VisitFields(s, [&](const char* name, const auto& field) { v(name, field, engine::record::FieldVersions{}); });
    }
    template <class V>
    friend void EngineRecordVisit(UnitReplayState& s, V&& v) {
        VisitFields(s, [&](const char* name, auto& field) { v(name, field, engine::record::FieldVersions{}); });
    }

    friend void EngineRecordWrite(engine::OrderedJson& out, const UnitReplayState& s);
    friend void EngineRecordRead(const engine::OrderedJson& in, UnitReplayState& s, const std::string& path, int version);
    friend bool operator==(const UnitReplayState&, const UnitReplayState&) = default;
};

}  // namespace game
