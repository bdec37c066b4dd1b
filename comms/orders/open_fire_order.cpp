// Open fire (4): the unit opens fire when it can, and says whether it does.
#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "units/unit_controller.h"

namespace game {
namespace {

class OpenFireHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        UnitController* u = op.unit.get();
        if (!u) return Negative(op);
        Reply(op, u->OpenFire() ? op.BuildOpeningFireReply() : op.BuildCannotOpenFireReply());
    }
};

}  // namespace

void RegisterOpenFireOrder() { OrderHandlers::Register(OrderType::OpenFire, std::make_shared<OpenFireHandler>()); }

}  // namespace game
