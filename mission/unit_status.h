// UnitStatus and UnitReplayState: a unit's state as plain values, the records that the world
// snapshot and the replay store.
//
// UnitStatus is the whole unit, modules included, as a save game keeps it: the world snapshot
// takes one per registered unit and gives it back to the unit with the same id when a game is
// continued. UnitReplayState is the smaller state a replay frame keeps: the status fields marked
// Replay. Other units appear as unit ids, resolved through the scene registry when a state is
// applied. A module the unit lacks is stored as 0, false or none. The unit and its modules
// capture and apply both (units/unit_status.cpp and each module's status hooks).
//
// One table names every saved field once, in saved order, with its type, its default and
// whether the replay keeps it (CALLSIGN_UNIT_STATUS_FIELDS); both records, their field visitors
// and the copy between them come from it. A status is saved keyed by field name; the world
// snapshot stores its long list of statuses as rows of values in that same order (WriteRows /
// ReadRows), which keeps a save of two hundred units small.
//
// Modules outside the table (a module type that only registers itself) keep their state in
// moduleRecords, one record value per module type name. It is stored only when not empty -- as
// the field "moduleRecords" of the keyed forms and as one more value at the end of a row -- so a
// status without such modules is stored exactly as before, and older files read with it empty.
//
//     UnitStatus s = unit.CaptureStatus();
//     other.ApplyStatus(s);
//     status.SetModuleRecord("Beacon", beacon);          // a module's own capture hook
//     status.ReadModuleRecord("Beacon", beacon);         // and its apply hook
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serializable_vector3.h"
#include "platform/io/cbor.h"
#include "platform/io/record.h"
#include "platform/io/record_json.h"

// X(type, name, default, Replay | SaveOnly) for every saved field of a unit, in saved order. A
// field is never renamed or reordered: the rows of older saves are read by position.
#define CALLSIGN_UNIT_STATUS_FIELDS(X) \
    X(int, unitId, 0, Replay) \
    X(bool, active, false, SaveOnly) \
    X(int, spawnerId, 0, Replay) \
    X(int, spawnIndex, 0, Replay) \
    X(float, positionX, 0.0f, Replay) \
    X(float, positionY, 0.0f, Replay) \
    X(float, positionZ, 0.0f, Replay) \
    X(float, rotationW, 1.0f, Replay) \
    X(float, rotationX, 0.0f, Replay) \
    X(float, rotationY, 0.0f, Replay) \
    X(float, rotationZ, 0.0f, Replay) \
    X(float, markerX, 0.0f, SaveOnly) \
    X(float, markerY, 0.0f, SaveOnly) \
    X(float, markerZ, 0.0f, SaveOnly) \
    X(int, members, 0, Replay) \
    X(int, woundedCount, 0, Replay) \
    X(int, killed, 0, Replay) \
    X(float, firepower, 0.0f, Replay) \
    X(float, protection, 0.0f, Replay) \
    X(float, morale, 0.0f, Replay) \
    X(float, ammunition, 0.0f, Replay) \
    X(float, effectiveness, 0.0f, Replay) \
    X(float, baseEffectiveness, 0.0f, SaveOnly) \
    X(float, sightRange, 0.0f, Replay) \
    X(float, weaponRange, 0.0f, Replay) \
    X(float, fireRange, 0.0f, Replay) \
    X(float, visibilityMultiplier, 0.0f, Replay)  /* truncated toward zero to a whole number */ \
    X(float, sightRangeOverride, 0.0f, SaveOnly) \
    X(float, weaponRangeOverride, 0.0f, SaveOnly) \
    X(float, fireRangeOverride, 0.0f, SaveOnly) \
    X(bool, concealed, false, Replay) \
    X(bool, lost, false, Replay) \
    X(bool, outOfPlay, false, Replay) \
    X(bool, visible, false, Replay) \
    X(int, endState, 0, Replay) \
    X(int, moving, 0, Replay) \
    X(int, combatState, 0, Replay) \
    X(int, stance, 0, SaveOnly) \
    X(int, reservedState, 0, SaveOnly) \
    X(int, modeValue, 0, Replay) \
    X(float, zoneProtectionFactor, 0.0f, Replay) \
    X(float, crossfireFactor, 0.0f, Replay) \
    X(float, lastPairFactor, 0.0f, SaveOnly) \
    X(float, terrainProtection, 0.0f, Replay) \
    X(std::optional<std::string>, terrainTagName, {}, Replay)  /* none without a body */ \
    X(std::optional<int>, reservedReference, {}, SaveOnly)  /* always empty */ \
    X(int, engagementTargetId, 0, Replay) \
    X(std::vector<int>, observedUnits, {}, Replay) \
    X(float, underFireTimer, 0.0f, SaveOnly) \
    X(int, fireTargetId, 0, Replay) \
    X(float, combatValue, 0.0f, Replay) \
    X(float, lastHitStrength, 0.0f, Replay) \
    X(float, signalLevel, 0.0f, Replay) \
    X(bool, bodyDetached, false, SaveOnly) \
    X(bool, markerDetached, false, SaveOnly) \
    X(int, bodySpeedMode, 0, SaveOnly) \
    X(int, bodySpeedIndex, 0, SaveOnly) \
    X(bool, bodyHalted, false, SaveOnly) \
    X(bool, bodyHeld, false, SaveOnly) \
    X(std::optional<std::vector<SerializableVector3>>, routePoints, {}, Replay)  /* The route line's points; none without a route line or without points. */ \
    X(float, artyReloadTimer, 0.0f, SaveOnly) \
    X(bool, artyFiring, false, SaveOnly) \
    X(int, artyRoundsFired, 0, SaveOnly) \
    X(int, heliFlightState, 0, SaveOnly) \
    X(int, heliRequestedState, 0, SaveOnly) \
    X(bool, heliLandingBlocked, false, SaveOnly) \
    X(float, staminaValue, 0.0f, Replay) \
    X(SerializableVector3, staminaLastPosition, {}, SaveOnly) \
    X(float, fuelLevel, 0.0f, Replay) \
    X(bool, carried, false, SaveOnly) \
    X(int, transporterId, 0, SaveOnly) \
    X(bool, acceptsTransport, false, SaveOnly) \
    X(std::vector<int>, cargoIds, {}, SaveOnly) \
    X(int, medicCounter, 0, SaveOnly) \
    X(bool, baseClientFlag, false, SaveOnly) \
    X(float, baseClientLevel, 0.0f, SaveOnly) \
    X(bool, supplySourceFlag, false, SaveOnly) \
    X(bool, aiActive, false, SaveOnly) \
    X(int, aiTargetId, 0, SaveOnly) \
    X(int, aiModeKind, 0, Replay) \
    X(float, arcCooldownTimer, 0.0f, SaveOnly) \
    X(float, arcLoiterElapsed, 0.0f, SaveOnly) \
    X(bool, arcLoitering, false, SaveOnly) \
    X(bool, fireEffectPending, false, Replay) \
    X(float, fireEffectIntensity, 0.0f, Replay) \
    X(SerializableVector3, fireEffectPoint, {}, Replay) \
    X(int, fireEffectCount, 0, Replay) \
    X(float, fireEffectScale, 0.0f, Replay)

// The replay's share of the table: the argument list of a Replay entry, nothing for SaveOnly.
#define CALLSIGN_UNIT_STATUS_IN_Replay(...) __VA_ARGS__
#define CALLSIGN_UNIT_STATUS_IN_SaveOnly(...)

namespace game {

struct UnitReplayState;

struct UnitStatus {
#define CALLSIGN_UNIT_STATUS_MEMBER(type, name, init, kept) type name = init;
    CALLSIGN_UNIT_STATUS_FIELDS(CALLSIGN_UNIT_STATUS_MEMBER)
#undef CALLSIGN_UNIT_STATUS_MEMBER

    // The records of modules outside the table, by module type name.
    std::map<std::string, engine::OrderedJson> moduleRecords;

    // v(name, field) for every field of the table, in saved order.
    template <class Self, class V>
    static void VisitFields(Self& s, V&& v) {
#define CALLSIGN_UNIT_STATUS_VISIT(type, name, init, kept) v(#name, s.name);
        CALLSIGN_UNIT_STATUS_FIELDS(CALLSIGN_UNIT_STATUS_VISIT)
#undef CALLSIGN_UNIT_STATUS_VISIT
    }

    // A module's record under its type name, and back; ReadModuleRecord leaves `out` as it is
    // and returns false when there is none (throws engine::record::ReadError on a malformed one).
    template <class T>
    void SetModuleRecord(const std::string& module, const T& value) {
        moduleRecords[module] = engine::record::Write(value);
    }
    template <class T>
    bool ReadModuleRecord(const std::string& module, T& out) const {
        const auto it = moduleRecords.find(module);
        if (it == moduleRecords.end()) return false;
        engine::record::Read(it->second, out, "moduleRecords." + module);
        return true;
    }

    // The replay's fields of this status; the other way, a status holding a replay state's
    // fields and the defaults elsewhere.
    UnitReplayState ReplayState() const;
    static UnitStatus FromReplayState(const UnitReplayState& state);

    // Statuses as rows: each a list of the field values in table order, then the module records
    // when there are any.
    static engine::OrderedJson WriteRows(const std::vector<UnitStatus>& statuses);
    // Throws engine::record::ReadError naming path on a row of the wrong length or kind.
    static std::vector<UnitStatus> ReadRows(const engine::OrderedJson& rows, const std::string& path);
    // The same rows in the direct CBOR form; reading throws engine::CborReader::Miss where the
    // JSON reader would fail.
    static void WriteRows(engine::CborWriter& w, const std::vector<UnitStatus>& statuses);
    static std::vector<UnitStatus> ReadRows(engine::CborReader& r);

    // The keyed forms (JSON and direct CBOR).
    friend void EngineRecordWrite(engine::OrderedJson& out, const UnitStatus& s);
    friend void EngineRecordRead(const engine::OrderedJson& in, UnitStatus& s, const std::string& path, int version);
    friend void EngineRecordWriteCbor(engine::CborWriter& w, const UnitStatus& s, bool withVersion);
    friend void EngineRecordReadCbor(engine::CborReader& r, UnitStatus& s, std::optional<int> version);
    friend bool operator==(const UnitStatus&, const UnitStatus&) = default;
};

struct UnitReplayState {
#define CALLSIGN_UNIT_REPLAY_MEMBER(type, name, init, kept) CALLSIGN_UNIT_STATUS_IN_##kept(type name = init;)
    CALLSIGN_UNIT_STATUS_FIELDS(CALLSIGN_UNIT_REPLAY_MEMBER)
#undef CALLSIGN_UNIT_REPLAY_MEMBER

    // v(name, field) for the replay's fields of the table, in saved order.
    template <class Self, class V>
    static void VisitFields(Self& s, V&& v) {
#define CALLSIGN_UNIT_REPLAY_VISIT(type, name, init, kept) CALLSIGN_UNIT_STATUS_IN_##kept(v(#name, s.name);)
        CALLSIGN_UNIT_STATUS_FIELDS(CALLSIGN_UNIT_REPLAY_VISIT)
#undef CALLSIGN_UNIT_REPLAY_VISIT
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
