// MedicUnit: the module of a medical unit (a medic team or a medical helicopter). On an order
// (StartTreatment, from the radio or a designer event) it looks for one unit near it with
// wounded or killed members -- of its own side, or of side 2 -- stays with it for the treatment
// time and then gives members back from its stock of supplies, wounded first, one supply per
// member; the stock is refilled by supply bases. A medical helicopter lands first, or answers
// that it cannot. The members given back go to the campaign as recruits. Each treatment writes
// its counts to the log at info level.
//
// The unit sets it up at spawn and ticks it every frame. A restored game has no treatment under
// way (the patient is not saved); the supplies used are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "units/unit_module.h"

namespace game {

class UnitController;
class HeliUnit;
class QX_UniversalStatsSO;

class MedicUnit : public UnitModule {
public:
    // Members given back since the last medical resupply.
    int suppliesUsed = 0;
    // The last treatment: the patient's wounded and killed members, its fit members before the
    // last return, the members of a partial return, and all the members it got back.
    int woundedFound = 0;
    int killedFound = 0;
    int membersBefore = 0;
    int treatedNow = 0;
    int restoredTotal = 0;
    // The unit being treated; empty while idle.
    engine::Ref<UnitController> patient;
    float treatmentTimer = 0.0f;  // game seconds until the treatment
    engine::Ref<UnitController> unit;
    engine::Ref<HeliUnit> helicopter;
    // After each treatment, with restoredTotal.
    engine::Event<int> onTreated;

    template <class V>
    void Fields(V& v) {
        v("onTreated", onTreated);
    }

    // The unit, and the helicopter module of the same object when there is one.
    virtual void Init(UnitController& owner);
    int TickOrder() const override { return 400; }
    void SetUp(UnitController& owner) override { Init(owner); }
    void CaptureStatus(UnitStatus& status) const override;
    void ApplyStatus(const UnitStatus& status) override;
    // While a patient is set: the timer runs down by the game step, and the treatment comes
    // when it has run out -- or at once when the patient was destroyed meanwhile, which ends the
    // treatment with a warning.
    void Tick() override;
    // Nothing while a treatment is under way; else finds a patient -- a helicopter lands for it
    // first, and answers that it cannot when it may not land.
    void StartTreatment();
    bool HasPatient() const { return static_cast<bool>(patient); }
    int GetSuppliesUsed() const { return suppliesUsed; }
    void SetSuppliesUsed(int value) { suppliesUsed = value; }

private:
    // The medic's stats view when it has its medic stats; else one set-up error and none.
    const QX_UniversalStatsSO* MedicView() const;
    // With supplies left: the first unit of the query near the medic that is not its own, of
    // its side or of side 2, with wounded or killed members; reported either way.
    void FindPatient();
    void Treat();
};

}  // namespace game
