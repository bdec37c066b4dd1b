// ArcTravel: the flight of a reconnaissance unit. Ordered to a grid square (SetTarget), the unit
// flies there along an arc in a time that depends on the distance (120 s to one hour), stays over
// the target for the loiter time with its full sight and weapon ranges, flies back home, and
// cannot fly again until the cooldown, which starts with the return leg, has passed. Away from a
// target it sees and reaches practically nothing. No pathfinding: the module places the unit (and
// its detached body and marker) every frame. All values come from the unit's reconStats; every
// step is reported over the unit's radio.
//
// The unit initialises it at spawn and ticks it last every frame (both with a flag that is not
// used); the radio's flight order calls SetTarget and reads GetFlightTime for its departure report.
#pragma once

#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class ArcTravel : public UnitModule {
public:
    // Shortest and longest leg, game seconds.
    static constexpr float kMinFlightTime = 120.0f;
    static constexpr float kMaxFlightTime = 3600.0f;

    float cooldownTimer = 0.0f;  // since the last return leg began
    float flightTime = 0.0f;     // of the current leg
    float legElapsed = 0.0f;
    float loiterElapsed = 0.0f;
    bool outbound = false;
    bool loitering = false;
    engine::Vector3 aimPoint{};
    engine::Vector3 requestedPoint{};
    engine::Vector3 legStart{};
    engine::Vector3 home{};
    bool returning = false;
    engine::Ref<UnitController> unit;

    // At spawn: the unit, a full cooldown when ready at start, home = where the unit stands, and
    // the small range overrides. Without reconStats an error is logged and the module stays idle.
    virtual void Init(UnitController& owner, bool flag);
    // Every frame: the outbound leg, the return leg, the loiter and the cooldown, in that order.
    virtual void Tick(bool flag);
    int TickOrder() const override { return 1300; }
    void SetUp(UnitController& owner) override { Init(owner, false); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    void Tick() override { Tick(false); }

    // The radio's flight order: aims at the square's centre (scattered for a grid-order unit, so
    // the flight may end in a neighbouring square) and starts the flight.
    void SetTarget(const GridSquare& square);
    // Refused (ReportArcTravelUnavailable) when not orderable or still cooling down; otherwise a new
    // outbound leg from where the unit is now.
    void StartFlight();
    float GetFlightTime() const { return flightTime; }

    // The saved state of a flight: the cooldown before the next, the time over the target and
    // whether the unit is over it now. The legs in flight are not saved.
    float GetCooldownTimer() const { return cooldownTimer; }
    void SetCooldownTimer(float value) { cooldownTimer = value; }
    float GetLoiterElapsed() const { return loiterElapsed; }
    void SetLoiterElapsed(float value) { loiterElapsed = value; }
    bool IsLoitering() const { return loitering; }
    void SetLoitering(bool value) { loitering = value; }

    // The duration of a leg over distance at speed, clamped to [120, 3600] game seconds.
    static float LegTime(float distance, float speed);

private:
    // The unit with its reconStats; none (with one error per module) otherwise.
    UnitController* FlyingUnit();
    void Arrive();
    void LeaveTarget(bool withReturn);
    void PlaceAt(engine::Vector3 p);
    bool faultLogged_ = false;
};

}  // namespace game
