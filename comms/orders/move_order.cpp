// Move (3): to the map point, else one square in the direction, else to the square (the slots
// decide, in that order), at the ordered speed. The designer event is raised for every unit that
// is there; a carried or held unit, one without fuel, or a lost one sent to a point or square
// cannot move.
#include <optional>

#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"
#include "units/unit_controller.h"

namespace game {
namespace {

struct MoveOrder {
    std::optional<MapPointKey> point;
    GridSquare square;
    std::optional<int> speed;
    std::optional<int> direction;
};

class MoveHandler final : public OrderHandlerOf<MoveOrder> {
    MoveOrder DecodeOrder(const OrderEntry& entry) const override {
        const SlotValues v(entry);
        return {v.Point(), v.square, SlotValues::Given(v.speed), SlotValues::Given(v.direction)};
    }

    void AnswerOrder(RadioOperator& op, const MoveOrder& order) const override {
        UnitController* u = op.unit.get();
        if (!u) return Negative(op);
        Raise(op.events.get(), &CounterTrigger::onOrderType3);
        if (u->IsNotCarried() && !u->IsBodyHeld()) {
            if (!u->IsAvailable()) return Reply(op, op.BuildNotAvailableReply());
            // A direction needs no position of its own; a point or square does.
            if (u->HasFuel() && (order.direction || !u->IsLost())) {
                u->MoveTo(order.point.value_or(SlotValues::NoPoint()), order.square,
                          order.speed.value_or(SlotValues::kNotGiven), order.direction.value_or(SlotValues::kNotGiven));
                if (order.point) return Reply(op, op.BuildMoveToPointReply(*order.point));
                if (order.direction) return Reply(op, op.BuildMoveInDirectionReply(*order.direction));
                return Reply(op, op.BuildMoveToSquareReply());
            }
        }
        Reply(op, op.BuildCannotMoveReply());
    }
};

}  // namespace

void RegisterMoveOrder() { OrderHandlers::Register(OrderType::Move, std::make_shared<MoveHandler>()); }

}  // namespace game
