// The saved forms of UnitStatus and UnitReplayState: keyed records, rows, and the replay's
// change test.
#include "mission/unit_status.h"

#include "platform/io/record_cbor.h"

namespace game {
namespace {

using engine::OrderedJson;
namespace record = engine::record;

template <class T>
void WriteKeyed(OrderedJson& out, const T& s) {
    T::VisitFields(s, [&](const char* name, const auto& field) { out[name] = record::Write(field); });
}

template <class T>
void ReadKeyed(const OrderedJson& in, T& s, const std::string& path) {
    T::VisitFields(s, [&](const char* name, auto& field) { record::ReadField(in, name, field, path); });
}

int FieldCount() {
    UnitStatus s;
    int n = 0;
    UnitStatus::VisitFields(s, [&](const char*, auto&) { ++n; });
    return n;
}

}  // namespace

void EngineRecordWrite(OrderedJson& out, const UnitStatus& s) { WriteKeyed(out, s); }
void EngineRecordRead(const OrderedJson& in, UnitStatus& s, const std::string& path, int /*version*/) {
    ReadKeyed(in, s, path);
}
void EngineRecordWrite(OrderedJson& out, const UnitReplayState& s) { WriteKeyed(out, s); }
void EngineRecordRead(const OrderedJson& in, UnitReplayState& s, const std::string& path, int /*version*/) {
    ReadKeyed(in, s, path);
}

OrderedJson UnitStatus::WriteRows(const std::vector<UnitStatus>& statuses) {
    OrderedJson rows = OrderedJson::array();
    for (const UnitStatus& s : statuses) {
        OrderedJson row = OrderedJson::array();
        VisitFields(s, [&](const char*, const auto& field) { row.push_back(record::Write(field)); });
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
        const std::string rowPath = path + "[" + std::to_string(i) + "]";
        const OrderedJson& row = rows[i];
        if (!row.is_array() || static_cast<int>(row.size()) != kFields)
            record::detail::Fail(rowPath, "expected a row of " + std::to_string(kFields) + " values");
        UnitStatus s;
        std::size_t k = 0;
        VisitFields(s, [&](const char* name, auto& field) {
            record::Read(row[k++], field, record::detail::Join(rowPath, name));
        });
        result.push_back(std::move(s));
    }
    return result;
}

void UnitStatus::WriteRows(engine::CborWriter& w, const std::vector<UnitStatus>& statuses) {
    static const int kFields = FieldCount();
    w.Array(statuses.size());
    for (const UnitStatus& s : statuses) {
        w.Array(static_cast<std::size_t>(kFields));
        VisitFields(s, [&](const char*, const auto& field) { record::WriteCbor(w, field); });
    }
}

std::vector<UnitStatus> UnitStatus::ReadRows(engine::CborReader& r) {
    static const int kFields = FieldCount();
    const std::size_t n = r.Array();
    std::vector<UnitStatus> result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (r.Array() != static_cast<std::size_t>(kFields)) throw engine::CborReader::Miss{};
        UnitStatus s;
        VisitFields(s, [&](const char*, auto& field) { record::ReadCbor(r, field); });
        result.push_back(std::move(s));
    }
    return result;
}

bool UnitReplayState::DiffersFrom(const UnitReplayState& o) const {
    const bool routeDiffers = routePoints && o.routePoints && routePoints->size() != o.routePoints->size();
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
