// SceneRegistry::CaptureWorld and RestoreWorld: the world snapshot's side of the scene registry,
// and the snapshot's saved form.
#include "mission/world_snapshot.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "mission/spawn_counter.h"
#include "mission/goal_zone.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/map_token_record.h"
#include "mission/mission_manager.h"
#include "mission/mission_services.h"
#include "mission/objective_tracker.h"
#include "mission/radio_status.h"
#include "mission/random_placement.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/registered_unit_id_list.h"
#include "mission/scene_registry.h"
#include "mission/switchable_object.h"
#include "mission/unit_spawner.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/io/record_cbor.h"

namespace game {
namespace {

using engine::OrderedJson;
namespace record = engine::record;

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(const SerializableVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Looks only at the position, rotation and marker values and at the route points. The status's
// remaining float fields are not examined, so a true result says nothing about them.
bool Finite(const UnitStatus& s) {
    for (float f : {s.positionX, s.positionY, s.positionZ, s.rotationW, s.rotationX, s.rotationY, s.rotationZ,
                    s.markerX, s.markerY, s.markerZ}) {
        if (!std::isfinite(f)) return false;
    }
    // A status without a route passes on its ten values alone; an empty optional must not be
    // dereferenced.
    if (s.routePoints) {
        for (const SerializableVector3& p : *s.routePoints) {
            if (!Finite(p)) return false;
        }
    }
    return true;
}

// Steps 2, 3, 8, 11, 12, 13: every registered object takes the first record with its id.
template <class Object, class Record, class Apply>
void ApplyFirstById(const std::vector<engine::Ref<Object>>& objects, const std::vector<Record>& records, Apply&& apply) {
    // The objects drive the search, so an object without a record keeps its present state and a
    // record without an object is ignored. Two objects sharing an id both take the same record.
    for (const auto& object : objects) {
        if (!object) continue;
        for (const Record& r : records) {
            if (r.id == object->GetId()) {
                apply(*object, r);
                // Stopping here makes the first duplicate win: with records 5, 8, 5, an object
                // with id 5 takes the one at index 0, and the one at index 2 is never applied.
                break;
            }
        }
    }
}

// Linear search that skips empty refs and returns a borrowed pointer, or null when no object
// matches. Id 0 gets no special treatment here; RestoreUnits tests for it before calling.
template <class T>
T* FirstWithId(const std::vector<engine::Ref<T>>& list, int id) {
    for (const auto& item : list) {
        if (item && item->GetId() == id) return item.get();
    }
    return nullptr;
}

// Brings the scene's tokens in line with the records: a token found by id is updated in place, an
// unknown id is spawned from the record's text, tags and position, and afterwards tokens not
// marked as restored are removed.
void RestoreTokens(SceneRegistry& r, const std::vector<MapTokenRecord>& records) {
    for (const MapTokenRecord& record : records) {
        // The test comes before the lookup, so a bad position neither moves an existing token nor
        // spawns a new one.
        if (!Finite(record.position)) {
            engine::Debug::LogWarning(fmt::format("SceneRegistry.RestoreWorld: map token {} has a position that is "
                                                  "not a number; dropped", record.id));
            continue;
        }
        if (MapToken* token = FirstWithId(r.mapTokens, record.id)) {
            token->RestoreState(record);
            continue;
        }
        const SerializableVector3& p = record.position;
        // SpawnMarker is not given the active flag, so it is set afterwards, and only if a token
        // came back.
        if (MapToken* token = MapGrid::SpawnMarker(record.id, record.text, record.tagA, record.tagB, p.x, p.y, p.z))
            token->SetActive(record.active);
    }
    // Tokens the snapshot does not hold leave the scene (last to first).
    const auto tokens = r.mapTokens;
    // The walk runs over a copy of the list, so its iterators stay valid even if Remove changes
    // r.mapTokens.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (MapToken* token = it->get(); token && !token->WasRestored()) token->Remove();
    }
}

// Works in passes: clear the restored flags, drop unusable statuses, create absent units, apply
// the statuses, then hide leftover path lines. Creation has to be complete before the first
// ApplyStatus, because a status may refer to a unit that comes later in the list.
void RestoreUnits(SceneRegistry& r, const std::vector<UnitStatus>& statuses) {
    // The last loop decides by WasRestored, so a flag left over from an earlier restore would make
    // a unit look covered by this snapshot.
    for (const auto& unit : r.units) {
        if (unit) unit->SetRestored(false);
    }
    // Holds pointers into the caller's list rather than copies of these large records. They stay
    // valid because the list is not changed during the call.
    std::vector<const UnitStatus*> usable;
    for (const UnitStatus& status : statuses) {
        if (Finite(status)) {
            usable.push_back(&status);
        } else {
            engine::Debug::LogWarning(fmt::format("SceneRegistry.RestoreWorld: the status of unit {} has a position, "
                                                  "rotation or route point that is not a number; dropped",
                                                  status.unitId));
        }
    }
    // Units missing from the scene are made first, so that every status applied afterwards finds
    // them as targets, observed units or cargo.
    std::vector<const UnitStatus*> applicable;
    for (const UnitStatus* status : usable) {
        // A status with id 0 always goes to the spawner, even if some unit in the scene has id 0.
        // A known id needs no spawning and is queued directly.
        if (status->unitId != 0 && FirstWithId(r.units, status->unitId)) {
            applicable.push_back(status);
            continue;
        }
        // For example, a status with unitId 212, spawnerId 4 and spawnIndex 1 whose unit is absent
        // asks spawner 4 for prefab 1. The new unit is then given id 212, which is how the apply
        // pass finds it.
        RegisteredUnit* unit = UnitSpawner::SpawnById(status->spawnerId, status->spawnIndex);
        if (!unit) {
            engine::Debug::LogWarning(fmt::format("SceneRegistry.RestoreWorld: unit {} is not in the scene and "
                                                  "spawner {} cannot make prefab {}; its status is dropped",
                                                  status->unitId, status->spawnerId, status->spawnIndex));
            continue;
        }
        // The recreated unit keeps its saved id, so that the roster, the supply bases and other
        // units' targets find it again; later ids follow it.
        unit->SetId(status->unitId);
        SpawnCounter::Set(status->unitId);
        applicable.push_back(status);
    }
    // Units are looked up again by id, so a spawned unit must be in r.units by now to receive its
    // status. If two statuses carry the same id, both are applied to the first matching unit in
    // list order, the later one last.
    for (const UnitStatus* status : applicable) {
        if (RegisteredUnit* unit = FirstWithId(r.units, status->unitId)) unit->ApplyStatus(*status);
    }
    const auto units = r.units;
    // Unlike tokens, units that the snapshot does not cover stay in the scene and only lose their
    // path line. The loop again walks a copy, from last to first.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        if (RegisteredUnit* unit = it->get(); unit && !unit->WasRestored()) unit->HidePathLine();
    }
}

}  // namespace

// ---- The snapshot value --------------------------------------------------------------------------

WorldSnapshot::WorldSnapshot() = default;
WorldSnapshot::WorldSnapshot(const WorldSnapshot&) = default;
WorldSnapshot::WorldSnapshot(WorldSnapshot&&) noexcept = default;
WorldSnapshot& WorldSnapshot::operator=(const WorldSnapshot&) = default;
WorldSnapshot& WorldSnapshot::operator=(WorldSnapshot&&) noexcept = default;
WorldSnapshot::~WorldSnapshot() = default;
bool operator==(const WorldSnapshot&, const WorldSnapshot&) = default;

namespace {

// The saved entries in their order, each handed to `plain` (name, value) -- or, for the unit
// statuses kept as rows, to `rows` (name, list). All four saved forms walk this one list.
template <class Snapshot, class Plain, class Rows>
void VisitEntries(Snapshot& s, Plain&& plain, Rows&& rows) {
    // The order here is the order of the saved form, and the CBOR reader asks for its keys in this
    // same sequence. An entry added, removed or moved here changes writing and reading together,
    // and also the entry count that the CBOR reader checks.
    plain("mapTokenStates", s.mapTokenStates);
    rows("unitStatuses", s.unitStatuses);
    plain("objectiveStates", s.objectiveStates);
    plain("switchableStates", s.switchableStates);
    plain("goalZoneStates", s.goalZoneStates);
    // Dereferenced without a test, as is radioStatus below, so every snapshot that is saved, or
    // read into, must already hold both objects.
    plain("hubRoster", *s.hubRoster);
    plain("radioStatus", *s.radioStatus);
    plain("supplyBaseStates", s.supplyBaseStates);
    plain("placementStates", s.placementStates);
    plain("patrolRouteStates", s.patrolRouteStates);
    plain("mineFieldStates", s.mineFieldStates);
}

}  // namespace

// Every entry goes through the general record writer except the unit statuses, which become rows
// of values without field names.
void EngineRecordWrite(OrderedJson& out, const WorldSnapshot& s) {
    VisitEntries(
        s, [&](const char* name, const auto& value) { out[name] = record::Write(value); },
        [&](const char* name, const std::vector<UnitStatus>& list) { out[name] = UnitStatus::WriteRows(list); });
}

// Entries are looked up by name and read straight into s, so a failure partway leaves the earlier
// entries already overwritten.
void EngineRecordRead(const OrderedJson& in, WorldSnapshot& s, const std::string& path, int /*version*/) {
    VisitEntries(
        s, [&](const char* name, auto& value) { record::ReadField(in, name, value, path); },
        [&](const char* name, std::vector<UnitStatus>& list) {
            const auto rows = in.find(name);
            // An absent list is an error and not the same as an empty one, which is saved as a
            // list without rows. Fail must not return, since the next line dereferences rows.
            if (rows == in.end()) record::detail::Fail(record::detail::Join(path, name), "missing");
            list = UnitStatus::ReadRows(*rows, record::detail::Join(path, name));
        });
}

void EngineRecordWriteCbor(engine::CborWriter& w, const WorldSnapshot& s, bool withVersion) {
    // The head states the number of entries before the first one is written, so a first walk only
    // counts them. The present list gives 11: ten plain entries and one list of rows.
    std::size_t entries = 0;
    VisitEntries(s, [&](const char*, const auto&) { ++entries; }, [&](const char*, const auto&) { ++entries; });
    record::WriteCborHead<WorldSnapshot>(w, entries, withVersion);
    VisitEntries(
        s,
        [&](const char* name, const auto& value) {
            w.Text(name);
            record::WriteCbor(w, value);
        },
        [&](const char* name, const std::vector<UnitStatus>& list) {
            w.Text(name);
            UnitStatus::WriteRows(w, list);
        });
}

// Reads into s entry by entry, so after a Miss partway s holds a mixture of new and old values and
// should not be used.
void EngineRecordReadCbor(engine::CborReader& r, WorldSnapshot& s, std::optional<int> version) {
    std::size_t entries = 0;
    VisitEntries(s, [&](const char*, const auto&) { ++entries; }, [&](const char*, const auto&) { ++entries; });
    // The count must match exactly: a head announcing 10 fields against the 11 visited here throws
    // before any entry is read.
    if (record::ReadCborHead<WorldSnapshot>(r, version).fields != entries) throw engine::CborReader::Miss{};
    VisitEntries(
        s,
        [&](const char* name, auto& value) {
            // Keys are requested in VisitEntries order, unlike the JSON reader, which finds each
            // entry by name wherever it stands.
            r.Key(name);
            record::ReadCbor(r, value);
        },
        [&](const char* name, std::vector<UnitStatus>& list) {
            r.Key(name);
            list = UnitStatus::ReadRows(r);
        });
}

// ---- Capture ------------------------------------------------------------------------------------

std::optional<WorldSnapshot> SceneRegistry::CaptureWorld() {
    // Both checks come before anything is collected, so a caller gets either nullopt or a snapshot
    // that went through every step, never one that stopped halfway.
    if (!instance) {
        engine::Debug::LogError("SceneRegistry.CaptureWorld: no scene registry; no world state captured");
        return std::nullopt;
    }
    WorldSnapshot snapshot;
    SceneRegistry& r = *instance;
    if (!r.missionManager) {
        engine::Debug::LogError("SceneRegistry.CaptureWorld: the registry has no mission manager; no world state captured");
        return std::nullopt;
    }
    // A token already marked for destruction can still be in the list. Saving it would bring it
    // back on restore.
    for (const auto& token : r.mapTokens) {
        if (token && !token->gameObject().destroyPending()) snapshot.mapTokenStates.push_back(token->CaptureState());
    }
    for (const auto& unit : r.units) {
        if (unit) snapshot.unitStatuses.push_back(unit->CaptureStatus());
    }
    // Without a tracker the objective states keep the value of a new snapshot; the capture still
    // succeeds.
    if (r.objectiveTracker) snapshot.objectiveStates = r.objectiveTracker->CaptureState();
    for (const auto& s : r.switchables) {
        if (s) snapshot.switchableStates.push_back({s->GetId(), s->IsOn()});
    }
    for (const auto& zone : r.goalZones) {
        if (zone) snapshot.goalZoneStates.push_back(zone->CaptureState());
    }
    const MissionServices& services = MissionServices::Get();
    // Both service callbacks are optional. An unset one leaves the new snapshot's own object in
    // place, so the saved entry exists either way.
    if (services.saveRoster) *snapshot.hubRoster = services.saveRoster();
    if (services.saveRadioStatus) *snapshot.radioStatus = services.saveRadioStatus();
    for (const auto& base : r.supplyBases) {
        if (base) snapshot.supplyBaseStates.push_back(base->SaveState());
    }
    for (const auto& placement : r.randomPlacements) {
        // A placement that has not been placed is saved only if keepInSnapshot asks for it. One
        // left out has no record, so restoring does not call its RestoreState.
        if (placement && (placement->IsPlaced() || placement->keepInSnapshot))
            snapshot.placementStates.push_back(placement->CaptureState());
    }
    for (const auto& route : r.patrolRoutes) {
        if (route) snapshot.patrolRouteStates.push_back(route->SaveState());
    }
    for (const auto& field : r.mineFields) {
        if (field) snapshot.mineFieldStates.push_back(field->SaveState());
    }
    return snapshot;
}

// ---- Restore ------------------------------------------------------------------------------------

void SceneRegistry::RestoreWorld(const WorldSnapshot& snapshot, RestoreMode mode) {
    if (!instance) {
        engine::Debug::LogError("SceneRegistry.RestoreWorld: no scene registry; nothing restored");
        return;
    }
    SceneRegistry& r = *instance;
    if (!r.missionManager) {
        engine::Debug::LogError("SceneRegistry.RestoreWorld: the registry has no mission manager; nothing restored");
        return;
    }
    // Switchables and placements are restored ahead of the mode test below, so they apply in every
    // mode. As in ApplyFirstById, the first record with the id wins and a switchable without one
    // is left alone.
    for (const auto& s : r.switchables) {
        if (!s) continue;
        for (const SwitchableState& state : snapshot.switchableStates) {
            if (state.id == s->GetId()) {
                s->Switch(state.state);
                break;
            }
        }
    }
    // Bad records are removed before matching, not during it. If placement 7 has a record with a
    // NaN position followed by a finite one, the object takes the second; filtering inside the
    // apply step would leave it with none.
    std::vector<RandomPlacementRecord> placements;
    for (const RandomPlacementRecord& record : snapshot.placementStates) {
        if (Finite(record.position)) {
            placements.push_back(record);
        } else {
            engine::Debug::LogWarning(fmt::format("SceneRegistry.RestoreWorld: placement {} has a position that is "
                                                  "not a number; dropped", record.id));
        }
    }
    ApplyFirstById(r.randomPlacements, placements, [](RandomPlacement& p, const RandomPlacementRecord& rec) {
        p.RestoreState(rec);
    });
    // A replay viewing restores only the scene layout; its frames drive the rest.
    if ((static_cast<int>(mode) & 1) != 0) return;
    // Reached only when the lowest bit of mode is clear: values 0 and 2 continue here, 1 and 3
    // have returned.
    RestoreTokens(r, snapshot.mapTokenStates);
    RestoreUnits(r, snapshot.unitStatuses);
    if (r.objectiveTracker) r.objectiveTracker->RestoreState(snapshot.objectiveStates);
    ApplyFirstById(r.goalZones, snapshot.goalZoneStates, [](GoalZone& z, const GoalZoneRecord& rec) { z.RestoreState(rec); });
    const MissionServices& services = MissionServices::Get();
    // Checked separately from the save callbacks: if only the restoring one is set, it receives
    // whatever the snapshot holds, which may be an untouched default.
    if (services.restoreRoster) services.restoreRoster(*snapshot.hubRoster);
    if (services.restoreRadioStatus) services.restoreRadioStatus(*snapshot.radioStatus);
    // Runs after RestoreUnits because a base's record lists its clients by unit id, and recreated
    // units carry their saved ids only from then on.
    ApplyFirstById(r.supplyBases, snapshot.supplyBaseStates,
                   [](RegisteredSupplyBase& b, const SupplyBaseRecord& rec) { b.RestoreState(rec); });
    ApplyFirstById(r.patrolRoutes, snapshot.patrolRouteStates,
                   [](RegisteredPatrolRoute& p, const PatrolRouteRecord& rec) { p.RestoreState(rec); });
    // Records without a matching mine field are ignored; none is created, in contrast to tokens
    // and units.
    ApplyFirstById(r.mineFields, snapshot.mineFieldStates,
                   [](RegisteredMineField& m, const MineFieldRecord& rec) { m.RestoreState(rec); });
}

}  // namespace game
