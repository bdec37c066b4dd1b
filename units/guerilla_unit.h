// GuerillaUnit: the module of irregular fighters that hide in suitable terrain. Every
// checkInterval game seconds (the first check in the first frame) it conceals the unit while its
// body stands on one of the listed terrains and the unit is out of combat, and reveals it as
// soon as the body stands elsewhere. Fire clears the concealment as for any unit; the next check
// on the terrain conceals it again once the fight is over. The unit sets it up at spawn and
// ticks it every frame.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "units/guerilla_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class GuerillaUnit : public UnitModule {
public:
    std::shared_ptr<GuerillaUnitStats> stats;  // scene
    float countdown = 0.0f;
    // Off: the module no longer conceals, but still reveals.
    bool enabled = false;
    engine::Ref<UnitController> unit;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }

    // The unit; enabled from the stats when they are set.
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 900; }
    void SetUp(UnitController& owner) override { Init(owner); }
    // The check when the countdown has run out (then the countdown restarts), and the countdown
    // runs down by the game step every frame.
    void Tick() override;
    // Designer hook: disabled, and the unit's concealment cleared.
    void Disable();

private:
    // On a listed terrain: concealed when enabled and out of combat, else unchanged; elsewhere
    // revealed. A unit without a body, or a module without stats: one error, nothing changes.
    void Check();
};

}  // namespace game
