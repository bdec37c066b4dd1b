// ArtyUnit: the unit module of an artillery or mortar battery -- reload, fire missions and their
// rounds. The unit finds it at spawn, initialises it and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class ArtyUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;

    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    void Tick() override;

    // The saved state of a battery, read and written by the unit's status.
    float reloadTimer = 0.0f;
    bool firing = false;
    int roundsFired = 0;
    float GetReloadTimer() const { return reloadTimer; }
    void SetReloadTimer(float value) { reloadTimer = value; }
    bool IsFiring() const { return firing; }
    void SetFiring(bool value) { firing = value; }
    int GetRoundsFired() const { return roundsFired; }
    void SetRoundsFired(int value) { roundsFired = value; }
};

}  // namespace game
