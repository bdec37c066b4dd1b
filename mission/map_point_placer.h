// MapPointPlacer: creates, moves and removes one map point (type, number) at its own position,
// driven by designer events (a drop on the map, a scripted step).
#pragma once

#include <string>

#include "mission/map_point_key.h"
#include "platform/core/component.h"

namespace game {

class MapToken;

class MapPointPlacer : public engine::Behaviour {
public:
    MapPointType type = MapPointType::LandingZone;
    int number = 0;

    // Takes the next free number of its type and creates the point here; a given token is named
    // with the point's label (LabelFor), also when no point could be made.
    void PlacePoint(MapToken* token);
    void PlacePointHook() { PlacePoint(nullptr); }
    void RemovePoint();
    void MovePointHere();
    // The token label of the placed point.
    std::string LabelFor() const;

    template <class V>
    void Fields(V& v) {
        // "type" names the component in scene files, so the field is read as "pointType".
        v("pointType", type);
        v("number", number);
    }
};

}  // namespace game
