// WorldSnapshot: the captured state of a mission scene inside a save record -- plain records of
// ids, numbers, flags and texts, never a reference to a scene object. SceneRegistry::CaptureWorld
// builds it from the registry's lists and SceneRegistry::RestoreWorld pushes it back into a
// freshly started scene, matching records to objects by id (units and tokens missing from the
// scene are created again; see world_snapshot.cpp).
//
// A save record holds it through foundation's SavedWorld (registered with RegisterMissionTypes),
// so the save files below this folder keep it without knowing its records. Saved as one record
// with its fields in capture order; the unit statuses, by far the largest part, are stored as
// rows of values in their field order (UnitStatus::WriteRows).
//
//     std::optional<WorldSnapshot> s = SceneRegistry::CaptureWorld();
//     SceneRegistry::RestoreWorld(*s, 0);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/goal_zone_record.h"
#include "foundation/objective_tracker_record.h"
#include "platform/io/cbor.h"
#include "platform/io/record.h"

namespace game {

// The records are held in lists or SnapshotParts so that this header stays light; their own
// headers (mission/) are included where the snapshot is built, copied or read
// (world_snapshot.cpp and the callers that look inside).
struct MapTokenRecord;
struct RandomPlacementRecord;
struct SupplyBaseRecord;
struct PatrolRouteRecord;
struct MineFieldRecord;
struct RegisteredUnitIdList;
struct RadioStatus;
struct UnitStatus;

// One record held by value: copies copy the record, and it is never empty.
template <class T>
class SnapshotPart {
public:
    SnapshotPart() : value_(std::make_unique<T>()) {}
    SnapshotPart(const T& value) : value_(std::make_unique<T>(value)) {}
    SnapshotPart(const SnapshotPart& other) : value_(std::make_unique<T>(*other.value_)) {}
    SnapshotPart& operator=(const SnapshotPart& other) {
        *value_ = *other.value_;
        return *this;
    }
    ~SnapshotPart() = default;
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    friend bool operator==(const SnapshotPart& a, const SnapshotPart& b) { return *a.value_ == *b.value_; }

private:
    std::unique_ptr<T> value_;
};

// The (id, on/off) pair of one switchable object.
struct SwitchableState {
    int id = 0;
    bool state = false;
    ENGINE_RECORD(SwitchableState, id, state)
    friend bool operator==(const SwitchableState&, const SwitchableState&) = default;
};

// How much of a snapshot a restore puts back: all of it (a saved game continued), or only the
// scene layout -- switchable objects and random placements -- when a saved mission is watched as
// a replay and its frames drive the rest. Bit 0 of the number selects the layout only.
enum class RestoreMode : int { Full = 0, LayoutOnly = 1 };

struct WorldSnapshot {
    // The identity of a snapshot saved on its own (the command line's --snapshot file).
    static constexpr std::string_view kRecordType = "WorldSnapshot";
    static constexpr int kRecordVersion = 1;

    std::vector<MapTokenRecord> mapTokenStates;
    std::vector<UnitStatus> unitStatuses;
    ObjectiveTrackerRecord objectiveStates;
    std::vector<SwitchableState> switchableStates;
    std::vector<GoalZoneRecord> goalZoneStates;
    SnapshotPart<RegisteredUnitIdList> hubRoster;
    SnapshotPart<RadioStatus> radioStatus;
    std::vector<SupplyBaseRecord> supplyBaseStates;
    std::vector<RandomPlacementRecord> placementStates;
    std::vector<PatrolRouteRecord> patrolRouteStates;
    std::vector<MineFieldRecord> mineFieldStates;

    WorldSnapshot();
    WorldSnapshot(const WorldSnapshot&);
    WorldSnapshot(WorldSnapshot&&) noexcept;
    WorldSnapshot& operator=(const WorldSnapshot&);
    WorldSnapshot& operator=(WorldSnapshot&&) noexcept;
    ~WorldSnapshot();

    friend void EngineRecordWrite(engine::OrderedJson& out, const WorldSnapshot& s);
    friend void EngineRecordRead(const engine::OrderedJson& in, WorldSnapshot& s, const std::string& path, int version);
    // The direct CBOR form of the same fields (platform/io/record_cbor.h).
    friend void EngineRecordWriteCbor(engine::CborWriter& w, const WorldSnapshot& s, bool withVersion);
    friend void EngineRecordReadCbor(engine::CborReader& r, WorldSnapshot& s, std::optional<int> version);
    friend bool operator==(const WorldSnapshot&, const WorldSnapshot&);
};

}  // namespace game
