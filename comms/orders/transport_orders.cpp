// The transport orders: a passenger's request (11: pick me up 0, set me down 1) and a
// transporter's carry state (12: load 0, unload 1). The word's id goes to the module, which
// answers for itself; a missing word is refused, and the designer event follows either way.
#include <optional>

#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {
namespace {

struct RequestTransportOrder {
    std::optional<int> pickup;
};

struct SetCarryStateOrder {
    std::optional<int> carry;
};

class RequestTransportHandler final : public OrderHandlerOf<RequestTransportOrder> {
    RequestTransportOrder DecodeOrder(const OrderEntry& entry) const override {
        return {SlotValues::Given(SlotValues(entry).pickup)};
    }

    void AnswerOrder(RadioOperator& op, const RequestTransportOrder& order) const override {
        UnitController* u = op.unit.get();
        if (!u || !u->GetTransportable()) return Negative(op);
        if (order.pickup) {
            u->GetTransportable()->SetPickupRequest(*order.pickup);
        } else {
            Negative(op);
        }
        Raise(op.events.get(), &CounterTrigger::onOrderType11);
    }
};

class SetCarryStateHandler final : public OrderHandlerOf<SetCarryStateOrder> {
    SetCarryStateOrder DecodeOrder(const OrderEntry& entry) const override {
        return {SlotValues::Given(SlotValues(entry).carry)};
    }

    void AnswerOrder(RadioOperator& op, const SetCarryStateOrder& order) const override {
        UnitController* u = op.unit.get();
        if (!u || !u->GetTransportUnit()) return Negative(op);
        if (order.carry) {
            u->GetTransportUnit()->SetCarryState(*order.carry);
        } else {
            Negative(op);
        }
        Raise(op.events.get(), &CounterTrigger::onOrderType12);
    }
};

}  // namespace

void RegisterTransportOrders() {
    OrderHandlers::Register(OrderType::RequestTransport, std::make_shared<RequestTransportHandler>());
    OrderHandlers::Register(OrderType::SetCarryState, std::make_shared<SetCarryStateHandler>());
}

}  // namespace game
