// ArcTravel: the flight of a reconnaissance unit out to a grid square, over it and back. The unit
// initialises it at spawn and ticks it last every frame (both with a flag that is not used).
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class ArcTravel : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void Init(UnitController& owner, bool flag);
    virtual void Tick(bool flag);
    // Set up and ticked by the unit with the flag false.
    void SetUp(UnitController& owner) override { Init(owner, false); }
    void Tick() override { Tick(false); }
    // The saved state of a flight: the cooldown before the next, the time over the target and
    // whether the unit is over it now.
    float cooldownTimer = 0.0f;
    float loiterElapsed = 0.0f;
    bool loitering = false;
    float GetCooldownTimer() const { return cooldownTimer; }
    void SetCooldownTimer(float value) { cooldownTimer = value; }
    float GetLoiterElapsed() const { return loiterElapsed; }
    void SetLoiterElapsed(float value) { loiterElapsed = value; }
    bool IsLoitering() const { return loitering; }
    void SetLoitering(bool value) { loitering = value; }
};

}  // namespace game
