// BaseClientUnit: the module of a unit that supply bases resupply. A base that finds the unit
// near it and in need asks it to request supply (the request is reported on the radio) and keeps
// it as a client; once the client has spent resupplyTime with the base it is restored in full --
// members, medical supplies, fuel and ammunition, as its stats say it takes them -- and reports
// it. A helicopter in flight needs nothing. The unit gives the module its unit at spawn; the
// bases drive it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "units/base_client_unit_stats.h"
#include "units/unit_module.h"

namespace game {

class UnitController;

class BaseClientUnit : public UnitModule {
public:
    std::shared_ptr<BaseClientUnitStats> stats;  // scene
    // Game seconds spent with the base since the request.
    float supplyTimer = 0.0f;
    // The last resupply: the members it gave back and the fit members before it.
    int restoredCount = 0;
    int membersBefore = 0;
    // The client announced a need and waits for a base.
    bool requested = false;
    engine::Ref<UnitController> unit;
    engine::Event<> onMedicalResupplied;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
        v("onMedicalResupplied", onMedicalResupplied);
    }

    virtual void SetUnit(UnitController& owner);
    int TickOrder() const override { return 450; }
    void SetUp(UnitController& owner) override { SetUnit(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;

    // The needs, each false while airborne and without the stats: wounded or killed members;
    // medical supplies used (a medic module that used 1 or more); fuel below 0.9 x the maximum
    // (a fuel module); ammunition below 0.9 x the maximum.
    bool NeedsReinforcement() const;
    bool NeedsMedicalSupply() const;
    bool NeedsFuel() const;
    bool NeedsAmmo() const;
    // For the bases: not yet requested, and any of the four needs.
    bool NeedsSupply() const;
    // For the radio: requested, and members or medical supplies needed.
    bool NeedsResupply() const;
    // requested; the request is reported unless quiet.
    void RequestSupply();
    // Restores what the stats say the client takes (members back from the wounded and the
    // killed, the medic's supplies, fuel, ammunition), reports it unless quiet, and ends the
    // request.
    void Resupply();
    // The unit has a helicopter module in flight.
    bool IsAirborne() const;
    // Designer hook.
    void ClearRequest() { requested = false; }
    UnitController* GetUnit() const { return unit.get(); }

    // The status record's names of the requested flag and the supply timer.
    bool GetFlag() const { return requested; }
    void SetFlag(bool value) { requested = value; }
    float GetSupplyLevel() const { return supplyTimer; }
    void SetSupplyLevel(float value) { supplyTimer = value; }

private:
    // The unit and the stats (set-up error once without them), and not airborne.
    bool MayNeed() const;
};

}  // namespace game
