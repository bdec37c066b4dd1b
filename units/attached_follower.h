// AttachedFollower: keeps a list of scene objects at a unit, or pins a unit and objects to a
// point. Every frame while active: with followUnit each attached object goes to the unit (a unit
// object is placed with its body and marker; any other keeps its height); otherwise the unit and
// the extra object are pinned to the follower's own position (useOwnPosition) or fixedPosition,
// and with the own position the attached objects follow the unit as above, on the follower's x-z.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class UnitController;

class AttachedFollower : public engine::Behaviour {
public:
    bool active = true;
    engine::Ref<UnitController> unit;
    engine::Ref<engine::GameObject> extraObject;
    engine::Vector3 fixedPosition{};
    bool useOwnPosition = false;
    bool followUnit = false;
    std::vector<engine::Ref<engine::GameObject>> attached;

    template <class V>
    void Fields(V& v) {
        v("active", active);
        v("unit", unit);
        v("extraObject", extraObject);
        v("fixedPosition", fixedPosition);
        v("useOwnPosition", useOwnPosition);
        v("followUnit", followUnit);
        v("attached", attached);
    }

    // Every attached object to the unit; nothing without a unit.
    void FollowStep();
    // The unit and the extra object to the point; then, with the own position, the attached.
    void PinStep();

protected:
    void Update() override;

private:
    // A unit object is placed at `unitAt` (with its body and marker); any other keeps its height
    // and takes the x and z of `xz`.
    void PlaceAttached(engine::Vector3 unitAt, engine::Vector3 xz);
};

}  // namespace game
