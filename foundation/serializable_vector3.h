// SerializableVector3: three floats that stand for an engine vector inside saved records (unit
// snapshots, map tokens, placements). SaveFiles converts whole lists to and from it.
#pragma once

#include "platform/core/vector.h"
#include "platform/io/record.h"

namespace game {

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    explicit SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    engine::Vector3 ToVector3() const { return {x, y, z}; }

    ENGINE_RECORD(SerializableVector3, x, y, z)
    // The component-field form of the same list (records that hold a vector are read from
    // assets too).
    template <class V>
    void Fields(V& v) {
        EngineRecordVisit(*this, [&v](const char* name, auto& field, const engine::record::FieldVersions&) { v(name, field); });
    }
    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace game
