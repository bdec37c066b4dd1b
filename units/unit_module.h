// UnitModule: the base of a unit's modules. A module is a component on a unit's object that adds
// one capability to the unit -- artillery, a helicopter, stamina, transport, a medic, supply, the
// computer-controlled behaviour, an air strike, fuel, guerrilla tactics, a timed marker, arc
// travel, the radio operator -- and the unit's navigation body is driven the same way. A module
// never runs by itself: its unit sets it up once at spawn and ticks it every frame it runs
// (also while the unit is out of play; never while its object is inactive).
//
// How a module plugs in: it derives from UnitModule, the unit has a slot for it (an engine::Ref
// of its type, with a getter) listed in the wiring table of unit_controller.cpp, and it overrides
// what it needs of the operations below. Building out a module (its reload, flight, fuel ...)
// happens in the module's own files; the unit's wiring does not change.
//
// Slot order, in which the unit finds and sets up its modules at spawn: radio, artillery,
// helicopter, stamina, transportable, transporter, medic, baseClient, supplySource, eventTrigger
// (the unit's designer hooks: only found, not a module), ai, airStrike, mineTarget,
// triggerRelay, fuel, guerilla, timedProgress, arcTravel. The body is set up after them, when the
// unit detaches it from its own hierarchy.
//
// Tick order, which differs from the slot order: artillery, stamina, transporter, medic,
// supplySource, ai, airStrike, fuel, guerilla, radio, the body, timedProgress, arcTravel. The
// modules without a per-frame step (helicopter, transportable, baseClient, mineTarget,
// triggerRelay) are not ticked.
#pragma once

#include "platform/core/component.h"

namespace game {

class UnitController;
struct UnitStatus;

class UnitModule : public engine::Behaviour {
public:
    // Once, at the unit's spawn and in slot order, when the module is on the unit's object: the
    // module takes its unit and readies its own state.
    virtual void SetUp(UnitController& unit) = 0;
    // Every frame the unit runs, in tick order, for the modules in the tick order only.
    virtual void Tick() {}
    // The module's values in the unit's status record (a save game's copy of the unit) and back;
    // a module with no state of its own keeps these empty defaults.
    virtual void CaptureStatus(UnitStatus& /*status*/) const {}
    virtual void ApplyStatus(const UnitStatus& /*status*/) {}

protected:
    // A module that lacks its unit, its stats view or an asset it needs is a set-up fault: the
    // first call logs one error naming the module, its object and what is missing (null: nothing
    // is missing) and every call returns false, so the caller changes nothing.
    bool SetUpComplete(const char* module, const char* missing) const;

private:
    mutable bool setUpFaultLogged_ = false;
};

}  // namespace game
