/*
 * Each active frame runs one of two steps, and both send attached unit objects to the unit and
 * shift other objects only in x and z.
 */
#include "units/attached_follower.h"

#include "units/unit_controller.h"

namespace game {

void AttachedFollower::Update() {
    if (!active) return;
    if (followUnit) {
        FollowStep();
    } else {
        PinStep();
    }
}

void AttachedFollower::PlaceAttached(engine::Vector3 unitAt, engine::Vector3 xz) {
    for (const auto& object : attached) {
        if (!object) continue;
        if (UnitController* u = object->GetComponent<UnitController>()) {
            u->SetPosition(unitAt.x, unitAt.y, unitAt.z);
        } else {
            // An object at height 3 sent to (10, 7, 20) ends at (10, 3, 20), so it does not jump
            // to the unit's height.
            const float height = object->transform().position().y;
            object->transform().SetPosition({xz.x, height, xz.z});
        }
    }
}

void AttachedFollower::FollowStep() {
    if (!unit) return;
    const engine::Vector3 p = unit->Position();
    PlaceAttached(p, p);
}

void AttachedFollower::PinStep() {
    const engine::Vector3 point = useOwnPosition ? transform().position() : fixedPosition;
    if (unit) unit->SetPosition(point.x, point.y, point.z);
    if (extraObject) extraObject->transform().SetPosition(point);
    // With fixedPosition the step ends here and the attached list is not moved.
    if (!useOwnPosition) return;
    // Without a unit the unit objects among the attached have nowhere to go and stay put.
    const engine::Vector3 own = transform().position();
    if (unit) {
        // The unit's position is read after the pin above, so attached units join it at its new
        // place.
        PlaceAttached(unit->Position(), own);
    } else {
        for (const auto& object : attached) {
            if (!object || object->GetComponent<UnitController>()) continue;
            object->transform().SetPosition({own.x, object->transform().position().y, own.z});
        }
    }
}

}  // namespace game
