// Set flight state (9): a helicopter lands (0) or takes off (1). It reports its new state; when
// it did not change, whether it was already there or could not.
#include <optional>

#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_operator.h"
#include "units/heli_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

struct SetFlightStateOrder {
    std::optional<int> flight;
};

class SetFlightStateHandler final : public OrderHandlerOf<SetFlightStateOrder> {
    SetFlightStateOrder DecodeOrder(const OrderEntry& entry) const override {
        return {SlotValues::Given(SlotValues(entry).flight)};
    }

    void AnswerOrder(RadioOperator& op, const SetFlightStateOrder& order) const override {
        UnitController* u = op.unit.get();
        HeliUnit* heli = u ? u->GetHeliUnit() : nullptr;
        if (!heli || !order.flight) return Negative(op);
        if (heli->SetFlightState(static_cast<FlightState>(*order.flight))) return Reply(op, op.BuildHelicopterStateReply());
        Reply(op, heli->IsInRequestedState() ? op.BuildHelicopterReply() : op.BuildUnableNowReply());
    }
};

}  // namespace

void RegisterSetFlightStateOrder() {
    OrderHandlers::Register(OrderType::SetFlightState, std::make_shared<SetFlightStateHandler>());
}

}  // namespace game
