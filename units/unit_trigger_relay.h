// UnitTriggerRelay: the unit module that links a unit to a patrol route. The unit gives it the
// unit and starts it (with a false flag) at spawn; the unit spawner binds new units to a route of
// its list; a PatrolAssigner sets its route at start; Resume sends the unit on after a pause.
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
    engine::Ref<PatrolRoute> route;  // scene
    bool startOnAssign = true;       // scene

    template <class V>
    void Fields(V& v) {
        v("route", route);
        v("startOnAssign", startOnAssign);
    }

    virtual void SetUnit(UnitController& owner);
    int TickOrder() const override { return 760; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    // With both a route and a unit: the route's Assign with the unit, moving at once when the
    // flag or startOnAssign says so.
    virtual void Start(bool flag);
    // route = the route, then Start (flag); the unit spawner binds new units this way.
    void Bind(PatrolRoute& newRoute, bool flag);
    // Designer hook: with both set, the route sends the unit to its current waypoint.
    void Resume();

protected:
    using engine::Behaviour::Start;
};

}  // namespace game
