// StaminaUnit: the unit module that drains stamina while the unit moves and recovers it at rest.
// The unit initialises it at spawn and ticks it every frame.
// Only what the unit calls is here so far; the module's own behaviour comes with it.
#pragma once

#include "platform/core/vector.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class StaminaUnit : public UnitModule {
public:
    engine::Ref<UnitController> unit;
    // 0 (exhausted) to the unit's maximum stamina.
    float stamina = 1.0f;

    virtual void Init(UnitController& owner);
    void SetUp(UnitController& owner) override { Init(owner); }
    void Tick() override;
    virtual float GetStamina() const { return stamina; }
    void SetStamina(float value) { stamina = value; }
    // Where the unit stood when its stamina was last measured.
    engine::Vector3 lastPosition{};
    engine::Vector3 GetLastPosition() const { return lastPosition; }
    void SetLastPosition(engine::Vector3 p) { lastPosition = p; }
};

}  // namespace game
