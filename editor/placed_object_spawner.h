// PlacedObjectSpawner: the palette of scenery sprites. Its children are the palette buttons,
// each named after a PlacedObjectType member and carrying a UiDrag whose dropped prefab is the
// sprite. Loading a mission recreates each saved sprite through Create.
#pragma once

#include "mission/editor_mission_data.h"
#include "platform/core/component.h"

namespace game {

class PlacedObject;

class PlacedObjectSpawner : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    // Makes the sprite of the first active palette button named exactly after the record's type
    // (under the map's token root when there is a map), gives it the record's id and applies the
    // record; a type with no button makes nothing (null).
    PlacedObject* Create(const PlacedObjectRecord& record);
};

}  // namespace game
