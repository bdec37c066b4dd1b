// UnitModule: the base of a unit's modules. A module is a component on a unit's object that adds
// one capability to the unit -- artillery, a helicopter, stamina, transport, a medic, supply, the
// computer-controlled behaviour, an air strike, fuel, guerrilla tactics, a timed marker, arc
// travel, the radio operator -- and the unit's navigation body is driven the same way. A module
// never runs by itself: its unit sets it up once at spawn and ticks it every frame it runs
// (also while the unit is out of play; never while its object is inactive).
//
// How a module plugs in: it derives from UnitModule, is registered as a component, and overrides
// what it needs of the operations below -- its place in the tick order, its set-up, its tick,
// and the capture and apply of its saved state. The unit collects its modules at spawn into one
// list in tick order (UnitController::Modules) and ticks, captures and applies them through it;
// nothing else needs to know the module. A module's saved state goes into the unit's status:
// the built-in modules into their fields of the status table, any other module into the
// status's module records under its own name (UnitStatus::SetModuleRecord).
//
// The built-in modules also have a typed slot on the unit (a getter such as GetArtyUnit), which
// the unit fills at spawn in slot order and sets each module up in that order: radio, artillery,
// helicopter, stamina, transportable, transporter, medic, baseClient, supplySource, eventTrigger
// (the unit's designer hooks: only found, not a module), ai, airStrike, mineTarget, triggerRelay,
// fuel, guerilla, timedProgress, arcTravel. The body is set up after them, when the unit detaches
// it from its own hierarchy; other modules after the body.
//
// Tick order (TickOrder), which differs from the slot order: artillery 100, stamina 200,
// transporter 300, medic 400, supplySource 500, ai 600, airStrike 700, fuel 800, guerilla 900,
// radio 1000, the body 1100, timedProgress 1200, arcTravel 1300, then modules of other types
// (kOtherTickOrder) unless they choose a place. The modules without a per-frame step sit between
// them (helicopter 150, transportable 250, baseClient 450, mineTarget 750, triggerRelay 760);
// the list's order is also the order in which the modules' states are captured and applied.
#pragma once

#include "platform/core/component.h"

namespace game {

class UnitController;
struct UnitStatus;

class UnitModule : public engine::Behaviour {
public:
    // The tick order of a module that does not choose one: after every built-in module.
    static constexpr int kOtherTickOrder = 10000;

    // The module's place in its unit's list: lower runs first; equal ones keep the order in
    // which the unit found them.
    virtual int TickOrder() const { return kOtherTickOrder; }
    // Once, at the unit's spawn, when the module is on the unit's object: the module takes its
    // unit and readies its own state.
    virtual void SetUp(UnitController& unit) = 0;
    // Every frame the unit runs, in tick order.
    virtual void Tick() {}
    // The module's values in the unit's status record (a save game's copy of the unit) and back;
    // a module with no state of its own keeps these empty defaults.
    virtual void CaptureStatus(UnitStatus& /*status*/) const {}
    virtual void ApplyStatus(const UnitStatus& /*status*/) {}
    // A replay frame's share of the status (the fields UnitReplayState keeps), given as a status
    // that holds them.
    virtual void ApplyReplayStatus(const UnitStatus& /*status*/) {}

protected:
    // A module that lacks its unit, its stats view or an asset it needs is a set-up fault: the
    // first call logs one error naming the module, its object and what is missing (null: nothing
    // is missing) and every call returns false, so the caller changes nothing.
    bool SetUpComplete(const char* module, const char* missing) const;

private:
    mutable bool setUpFaultLogged_ = false;
};

}  // namespace game
