// StaminaUnit: the stamina meter of a soldier unit, from 0 to the stats view's maximum. It falls
// with the distance the unit moves while it heads for a destination (x the node penalty of the
// ground under its body, x the campaign terrain factor when enabled) and rises at rest; the
// body moves at a speed factor equal to the stamina. Falling to the low-supply threshold of the
// unit type's radio settings and running out are reported over the unit's radio, and each also
// gives a campaign soldier a status; every stretch of drain beyond the fatigue threshold rolls
// for a campaign battle status. The unit sets it up at spawn and ticks it early in its module
// order.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/stamina_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class StaminaUnit : public UnitModule {
public:
    std::shared_ptr<StaminaUnitStats> stats;  // scene
    // 0 (exhausted) to the unit's maximum stamina.
    float stamina = 1.0f;
    // Where the unit stood when its stamina was last measured.
    engine::Vector3 lastPosition{};
    float nextStamina = 0.0f;
    engine::Ref<UnitController> unit;
    float lastDrain = 0.0f;
    float fatigueSinceRoll = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }

    // The unit, the meter full, the module's position as the last one measured.
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 200; }
    void SetUp(UnitController& owner) override { Init(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    void ApplyReplayStatus(const UnitStatus& status) override;
    // The drain step (skipped for a unit type that consumes nothing), then the recovery step
    // while the unit does not move.
    void Tick() override;
    virtual float GetStamina() const { return stamina; }
    void SetStamina(float value) { stamina = value; }
    engine::Vector3 GetLastPosition() const { return lastPosition; }
    void SetLastPosition(engine::Vector3 p) { lastPosition = p; }

private:
    void Drain(const class QX_UniversalStatsSO& view, bool moving, float max);
};

}  // namespace game
