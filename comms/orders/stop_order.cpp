// Stop (18): the unit stops and says where it stands.
#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "units/unit_controller.h"

namespace game {
namespace {

class StopHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        UnitController* u = op.unit.get();
        if (!u) return Negative(op);
        u->Stop();
        Reply(op, op.BuildHaltReply());
    }
};

}  // namespace

void RegisterStopOrder() { OrderHandlers::Register(OrderType::Stop, std::make_shared<StopHandler>()); }

}  // namespace game
