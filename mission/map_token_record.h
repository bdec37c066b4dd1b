// MapTokenRecord: a map token's saved state in the world snapshot and the editor's capture:
// id, text, the object's own active flag, position, and the two designer values that choose the
// token's prefab when it is recreated.
#pragma once

#include <string>

#include "foundation/serializable_vector3.h"
#include "platform/io/record.h"

namespace game {

struct MapTokenRecord {
    int id = 0;
    std::string text;
    bool active = false;
    SerializableVector3 position;
    int tagA = 0;
    int tagB = 0;
    ENGINE_RECORD(MapTokenRecord, id, text, active, position, tagA, tagB)
    friend bool operator==(const MapTokenRecord&, const MapTokenRecord&) = default;
};

}  // namespace game
