// Hold or move (14): the hold word halts the unit where it is; the move word sends it to the map
// point (the square (0, 0)'s position without one) at its own speed. Neither word: refused.
#include <fmt/format.h>

#include <optional>

#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_operator.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "units/unit_controller.h"

namespace game {
namespace {

struct HoldOrMoveOrder {
    // 1 holds, 0 moves.
    std::optional<int> hold;
    std::optional<MapPointKey> point;
};

class HoldOrMoveHandler final : public OrderHandlerOf<HoldOrMoveOrder> {
    HoldOrMoveOrder DecodeOrder(const OrderEntry& entry) const override {
        const SlotValues v(entry);
        return {SlotValues::Given(v.hold), v.Point()};
    }

    void AnswerOrder(RadioOperator& op, const HoldOrMoveOrder& order) const override {
        UnitController* u = op.unit.get();
        if (!u) return Negative(op);
        if (order.hold == 1) {
            engine::Debug::Log(fmt::format("radio {}: holding position", op.gameObject().name()));
            u->Halt();
            return Reply(op, op.BuildHoldingReply());
        }
        if (order.hold != 0) {
            engine::Debug::Log(
                fmt::format("radio {}: a hold-or-move order without a hold or move word", op.gameObject().name()));
            return Negative(op);
        }
        if (!u->IsBodyHeld() && u->IsNotCarried()) {
            if (!u->IsAvailable()) return Reply(op, op.BuildNotAvailableReply());
            if (u->HasFuel() && !u->IsLost()) {
                u->MoveTo(order.point.value_or(SlotValues::NoPoint()), GridSquare(), SlotValues::kNotGiven,
                          SlotValues::kNotGiven);
                return Reply(op, op.BuildMovingReply());
            }
        }
        Reply(op, op.BuildCannotMoveReply());
    }
};

}  // namespace

void RegisterHoldOrMoveOrder() {
    OrderHandlers::Register(OrderType::HoldOrMoveToPoint, std::make_shared<HoldOrMoveHandler>());
}

}  // namespace game
