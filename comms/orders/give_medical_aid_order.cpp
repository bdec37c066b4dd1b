// Give medical aid (10): the medic module starts a treatment and answers for itself.
#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"
#include "units/medic_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

class GiveMedicalAidHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        UnitController* u = op.unit.get();
        if (!u || !u->GetMedicUnit()) return Negative(op);
        Raise(op.events.get(), &CounterTrigger::onOrderType10);
        u->GetMedicUnit()->StartTreatment();
    }
};

}  // namespace

void RegisterGiveMedicalAidOrder() {
    OrderHandlers::Register(OrderType::GiveMedicalAid, std::make_shared<GiveMedicalAidHandler>());
}

}  // namespace game
