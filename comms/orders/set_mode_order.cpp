// Set mode (6): the unit takes the mode word (1 holds fire, 0 fires freely), a battery restarts
// its reload; without the word the order is refused.
#include <optional>

#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"
#include "units/arty_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

struct SetModeOrder {
    std::optional<int> mode;
};

class SetModeHandler final : public OrderHandlerOf<SetModeOrder> {
    SetModeOrder DecodeOrder(const OrderEntry& entry) const override {
        return {SlotValues::Given(SlotValues(entry).mode)};
    }

    void AnswerOrder(RadioOperator& op, const SetModeOrder& order) const override {
        UnitController* u = op.unit.get();
        if (!u || !order.mode) return Negative(op);
        const int mode = *order.mode;
        u->SetModeValue(mode);
        if (mode == 1) Raise(op.events.get(), &CounterTrigger::onOrderType6On);
        if (mode == 0) Raise(op.events.get(), &CounterTrigger::onOrderType6Off);
        if (ArtyUnit* arty = u->GetArtyUnit()) arty->ResetReload();
        Reply(op, op.BuildModeReply());
    }
};

}  // namespace

void RegisterSetModeOrder() { OrderHandlers::Register(OrderType::SetMode, std::make_shared<SetModeHandler>()); }

}  // namespace game
