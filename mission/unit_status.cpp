// The saved forms of UnitStatus and UnitReplayState: keyed records, rows, the copy between the
// two, and the replay's change test.
#include "mission/unit_status.h"

#include "platform/io/record_cbor.h"

namespace game {
namespace {

using engine::OrderedJson;
namespace record = engine::record;

// Stores each visited field under its own name, so the field list alone decides what a keyed
// record holds.
template <class T>
void WriteKeyed(OrderedJson& out, const T& s) {
    T::VisitFields(s, [&](const char* name, const auto& field) { out[name] = record::Write(field); });
}

// Looks fields up by name, so their order in the input does not matter here, unlike in the CBOR
// and row forms below.
template <class T>
void ReadKeyed(const OrderedJson& in, T& s, const std::string& path) {
    T::VisitFields(s, [&](const char* name, auto& field) { record::ReadField(in, name, field, path); });
}

// Counts by visiting a throwaway status, so the number follows the field list and there is no
// constant to keep in step. The count leaves out moduleRecords, which the writers and readers
// handle apart.
int FieldCount() {
    UnitStatus s;
    int n = 0;
    UnitStatus::VisitFields(s, [&](const char*, auto&) { ++n; });
    return n;
}

// The optional entry of the module records in the keyed forms.
constexpr const char* kModuleRecords = "moduleRecords";

}  // namespace

UnitReplayState UnitStatus::ReplayState() const {
    UnitReplayState r;
// The kept column is pasted into the name of a helper macro that receives the assignment, so each
// field's entry in the list decides whether it is copied.
#define CALLSIGN_UNIT_STATUS_COPY(type, name, init, kept) CALLSIGN_UNIT_STATUS_IN_##kept(r.name = name;)
    CALLSIGN_UNIT_STATUS_FIELDS(CALLSIGN_UNIT_STATUS_COPY)
#undef CALLSIGN_UNIT_STATUS_COPY
    return r;
}

UnitStatus UnitStatus::FromReplayState(const UnitReplayState& r) {
    // Starts from a default status: a field whose helper macro yields no assignment keeps its
    // default instead of the value it had before ReplayState.
    UnitStatus s;
#define CALLSIGN_UNIT_STATUS_COPY(type, name, init, kept) CALLSIGN_UNIT_STATUS_IN_##kept(s.name = r.name;)
    CALLSIGN_UNIT_STATUS_FIELDS(CALLSIGN_UNIT_STATUS_COPY)
#undef CALLSIGN_UNIT_STATUS_COPY
    return s;
}

void EngineRecordWrite(OrderedJson& out, const UnitStatus& s) {
    WriteKeyed(out, s);
    // The key is left out when there are no module records, so readers must accept both shapes.
    if (!s.moduleRecords.empty()) out[kModuleRecords] = record::Write(s.moduleRecords);
}
void EngineRecordRead(const OrderedJson& in, UnitStatus& s, const std::string& path, int /*version*/) {
    ReadKeyed(in, s, path);
    // Without the key, s.moduleRecords stays as the caller passed it; it is not cleared.
    if (in.contains(kModuleRecords)) record::ReadField(in, kModuleRecords, s.moduleRecords, path);
}

void EngineRecordWriteCbor(engine::CborWriter& w, const UnitStatus& s, bool /*withVersion: version 1 stores none*/) {
    static const int kFields = FieldCount();
    // A CBOR map states its number of pairs up front, so this must match exactly what is written
    // below. With 40 fields it is 40, or 41 when module records follow.
    w.Map(static_cast<std::size_t>(kFields) + (s.moduleRecords.empty() ? 0 : 1));
    UnitStatus::VisitFields(s, [&](const char* name, const auto& field) {
        w.Text(name);
        record::WriteCbor(w, field);
    });
    if (!s.moduleRecords.empty()) {
        w.Text(kModuleRecords);
        record::WriteCbor(w, s.moduleRecords);
    }
}

void EngineRecordReadCbor(engine::CborReader& r, UnitStatus& s, std::optional<int> version) {
    static const std::size_t kFields = static_cast<std::size_t>(FieldCount());
    const std::size_t n = record::ReadCborHead<UnitStatus>(r, version).fields;
    // Just two sizes are accepted, the fields alone or the fields plus module records; any other
    // throws before a field is read.
    if (n != kFields && n != kFields + 1) throw engine::CborReader::Miss{};
    UnitStatus::VisitFields(s, [&](const char* name, auto& field) {
        // Keys are asked for in visiting order, the order the writer used, so reordering or
        // renaming fields changes which stored data can be read.
        r.Key(name);
        record::ReadCbor(r, field);
    });
    // The one extra pair can only be the module records, and it comes last, as the writer puts it.
    if (n == kFields + 1) {
        r.Key(kModuleRecords);
        record::ReadCbor(r, s.moduleRecords);
    }
}
void EngineRecordWrite(OrderedJson& out, const UnitReplayState& s) { WriteKeyed(out, s); }
void EngineRecordRead(const OrderedJson& in, UnitReplayState& s, const std::string& path, int /*version*/) {
    ReadKeyed(in, s, path);
}

// Rows drop the field names to save space, so a value's position is its only link to its field.
// Module records, when there are some, take one extra place at the end.
OrderedJson UnitStatus::WriteRows(const std::vector<UnitStatus>& statuses) {
    OrderedJson rows = OrderedJson::array();
    for (const UnitStatus& s : statuses) {
        OrderedJson row = OrderedJson::array();
        VisitFields(s, [&](const char*, const auto& field) { row.push_back(record::Write(field)); });
        if (!s.moduleRecords.empty()) row.push_back(record::Write(s.moduleRecords));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<UnitStatus> UnitStatus::ReadRows(const OrderedJson& rows, const std::string& path) {
    if (!rows.is_array()) record::detail::Fail(path, "expected a list of unit rows, found " + record::detail::KindName(rows));
    static const int kFields = FieldCount();
    std::vector<UnitStatus> result;
    result.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Errors carry the row's index, so a fault in the fourth row is reported under path[3].
        const std::string rowPath = path + "[" + std::to_string(i) + "]";
        const OrderedJson& row = rows[i];
        if (!row.is_array() || (static_cast<int>(row.size()) != kFields && static_cast<int>(row.size()) != kFields + 1))
            record::detail::Fail(rowPath, "expected a row of " + std::to_string(kFields) + " values");
        UnitStatus s;
        std::size_t k = 0;
        VisitFields(s, [&](const char* name, auto& field) {
            // k moves on with each visited field, so values are matched by position; the name
            // serves only the error path.
            record::Read(row[k++], field, record::detail::Join(rowPath, name));
        });
        // After the visit k equals the field count. In a row of 41 values for 40 fields, k is 40
        // and row[40] holds the module records; in a row of 40 nothing is left.
        if (k < row.size()) record::Read(row[k], s.moduleRecords, record::detail::Join(rowPath, kModuleRecords));
        result.push_back(std::move(s));
    }
    return result;
}

void UnitStatus::WriteRows(engine::CborWriter& w, const std::vector<UnitStatus>& statuses) {
    static const int kFields = FieldCount();
    w.Array(statuses.size());
    for (const UnitStatus& s : statuses) {
        // The length is written per row, so rows with and without module records can stand in one
        // list.
        w.Array(static_cast<std::size_t>(kFields) + (s.moduleRecords.empty() ? 0 : 1));
        VisitFields(s, [&](const char*, const auto& field) { record::WriteCbor(w, field); });
        if (!s.moduleRecords.empty()) record::WriteCbor(w, s.moduleRecords);
    }
}

std::vector<UnitStatus> UnitStatus::ReadRows(engine::CborReader& r) {
    static const int kFields = FieldCount();
    const std::size_t n = r.Array();
    std::vector<UnitStatus> result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t values = r.Array();
        // The length has to be checked before the fields are read, because the values carry no
        // keys that could show a mismatch.
        if (values != static_cast<std::size_t>(kFields) && values != static_cast<std::size_t>(kFields) + 1)
            throw engine::CborReader::Miss{};
        UnitStatus s;
        // Must visit in the same order as WriteRows, since each read takes the next value from the
        // stream.
        VisitFields(s, [&](const char*, auto& field) { record::ReadCbor(r, field); });
        if (values > static_cast<std::size_t>(kFields)) record::ReadCbor(r, s.moduleRecords);
        result.push_back(std::move(s));
    }
    return result;
}

bool UnitReplayState::DiffersFrom(const UnitReplayState& o) const {
    // Routes differ only when both states have one and the point counts are unequal: 4 points
    // against 5 is a change, while 4 moved points, or a route on one side only, is not.
    const bool routeDiffers = routePoints && o.routePoints && routePoints->size() != o.routePoints->size();
    // This list is kept by hand and does not follow the field list, so a new field takes no part
    // until it is added here. Values are compared exactly, with no tolerance, so the smallest
    // change counts. Observed units are compared by number alone: swapping one unit for another is
    // not a difference.
    return positionX != o.positionX || positionY != o.positionY || positionZ != o.positionZ ||
           rotationW != o.rotationW || rotationX != o.rotationX || rotationY != o.rotationY ||
           rotationZ != o.rotationZ || members != o.members || woundedCount != o.woundedCount ||
           killed != o.killed || firepower != o.firepower || protection != o.protection || morale != o.morale ||
           ammunition != o.ammunition || effectiveness != o.effectiveness || sightRange != o.sightRange ||
           weaponRange != o.weaponRange || fireRange != o.fireRange ||
           visibilityMultiplier != o.visibilityMultiplier || concealed != o.concealed || lost != o.lost ||
           outOfPlay != o.outOfPlay || visible != o.visible || endState != o.endState || moving != o.moving ||
           combatState != o.combatState || modeValue != o.modeValue ||
           zoneProtectionFactor != o.zoneProtectionFactor || crossfireFactor != o.crossfireFactor ||
           terrainProtection != o.terrainProtection || terrainTagName.value_or("") != o.terrainTagName.value_or("") ||
           engagementTargetId != o.engagementTargetId || observedUnits.size() != o.observedUnits.size() ||
           fireTargetId != o.fireTargetId || combatValue != o.combatValue ||
           lastHitStrength != o.lastHitStrength || signalLevel != o.signalLevel || routeDiffers ||
           fireEffectCount != o.fireEffectCount || fireEffectPending != o.fireEffectPending ||
           aiModeKind != o.aiModeKind || fuelLevel != o.fuelLevel || staminaValue != o.staminaValue;
}

}  // namespace game
