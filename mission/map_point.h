// MapPoint: marks a child of the map point registry as a named map point (type, number). The
// object's world position is the point's position and its own active flag says whether the
// point exists for the player. When it starts it takes a number no other active point of its
// type holds (MapPointRegistry::UniqueNumber).
#pragma once

#include "mission/map_point_key.h"
#include "platform/core/component.h"

namespace game {

class MapPoint : public engine::Behaviour {
public:
    MapPointType type = MapPointType::LandingZone;
    int number = 1;

    MapPointKey GetKey() const { return {type, number}; }
    bool Matches(MapPointKey key) const { return GetKey() == key; }

    template <class V>
    void Fields(V& v) {
        // "type" names the component in scene files, so the field is read as "pointType".
        v("pointType", type);
        v("number", number);
    }

protected:
    void Start() override;
};

}  // namespace game
