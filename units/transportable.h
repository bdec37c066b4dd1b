// Transportable: the module of a unit that can be carried by a transporter. The unit gives it
// the unit at spawn and asks it whether the unit is carried.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class Transportable : public UnitModule {
public:
    engine::Ref<UnitController> unit;
    bool carried = false;

    virtual void SetUnit(UnitController& owner);
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    // The unit is on board a transporter.
    virtual bool IsCarried() const;
    // The transporter carrying the unit (its unit id; 0 for none) and whether it may board one.
    int transporterId = 0;
    bool acceptsTransport = true;
    void SetCarried(bool value) { carried = value; }
    int GetTransporterId() const { return transporterId; }
    void SetTransporterId(int id) { transporterId = id; }
    bool AcceptsTransport() const { return acceptsTransport; }
    void SetAcceptsTransport(bool value) { acceptsTransport = value; }
};

}  // namespace game
