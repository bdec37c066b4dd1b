// Say again (15): the operator repeats its last transmission; with none yet, or with its unit
// gone, it refuses (and logs a warning).
#include <fmt/format.h>

#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

class SayAgainHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        const bool hasUnit = static_cast<bool>(op.unit.get());
        if (!hasUnit || !op.lastSent) {
            engine::Debug::LogWarning(fmt::format("radio {}: nothing to say again ({})", op.gameObject().name(),
                                                  hasUnit ? "no transmission yet" : "the unit is gone"));
            return Negative(op);
        }
        Reply(op, op.BuildSayAgainReply());
    }
};

}  // namespace

void RegisterSayAgainOrder() { OrderHandlers::Register(OrderType::SayAgain, std::make_shared<SayAgainHandler>()); }

}  // namespace game
