// UnitArrivalTrigger: relays a unit zone's enter and leave notices to designer events, for one
// unit or (with no unit set) for any unit.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class RegisteredUnit;

class UnitArrivalTrigger : public engine::Behaviour {
public:
    engine::Ref<RegisteredUnit> unit;
    engine::Event<> onEntered;
    engine::Event<> onLeft;

    template <class V>
    void Fields(V& v) {
        v("unit", unit);
        v("onEntered", onEntered);
        v("onLeft", onLeft);
    }

    // onEntered / onLeft when no unit is set or the given unit is it.
    void OnUnitEntered(RegisteredUnit& who);
    void OnUnitLeft(RegisteredUnit& who);
};

}  // namespace game
