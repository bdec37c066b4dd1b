// UnitTriggerRelay: binds a unit to a patrol route and starts it. The unit gives it the unit and
// starts it (with a false flag) at spawn.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;
class PatrolRoute;

class UnitTriggerRelay : public UnitModule {
public:
    engine::Ref<UnitController> unit;
    engine::Ref<PatrolRoute> route;

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    // Assigns the bound route to the unit; flag: start moving at once.
    virtual void Start(bool flag);
    // route = the route, then Start (flag); the unit spawner binds new units this way.
    void Bind(PatrolRoute& newRoute, bool flag);

protected:
    using engine::Behaviour::Start;
};

}  // namespace game
