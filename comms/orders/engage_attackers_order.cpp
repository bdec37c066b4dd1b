// Engage attackers (5): the unit turns on the nearest unit it observes, unless it observes none
// or is held; the designer's second-target count follows the attack.
#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"
#include "units/unit_controller.h"

namespace game {
namespace {

class EngageAttackersHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        UnitController* u = op.unit.get();
        if (!u) return Negative(op);
        if (!u->HasObservedUnits()) return Reply(op, op.BuildNothingObservedReply());
        if (u->IsBodyHeld()) return Reply(op, op.BuildEngageAttackersBusyReply());
        // The reply names the destination before the unit turns on its attacker.
        Reply(op, op.BuildEngageAttackersReply());
        u->AttackNearestObserved();
        if (CounterTrigger* ev = op.events.get()) ev->CountSecond();
    }
};

}  // namespace

void RegisterEngageAttackersOrder() {
    OrderHandlers::Register(OrderType::EngageAttackers, std::make_shared<EngageAttackersHandler>());
}

}  // namespace game
