// The operator's side of an order: taking up a broadcast entry, the reply delay, and answering it
// through the handler of its order type (comms/orders/), whose reply is sent urgently, so it leads
// the operator's queue.
#include "comms/compose/order_entry.h"
#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "foundation/config_entity.h"
#include "platform/core/random.h"

namespace game {

void RadioOperator::ReceiveOrder(const std::shared_ptr<OrderEntry>& entry) {
    if (!entry || !lines) return;
    if (entry->addressee.get() != this && lines->ownOrdersOnly) return;
    pendingOrder = entry;
    const auto value = [](const std::shared_ptr<ConfigEntity>& e) { return e ? e->defaultFloat : 0.0f; };
    replyCountdown = engine::Random::Range(value(lines->replyDelayMin), value(lines->replyDelayMax));
}

void RadioOperator::ReportNoPendingOrder() {
    if (auto reply = BuildRadioCheckReply()) Send(std::move(reply), true);
}

void RadioOperator::ReportNegative() {
    if (auto reply = BuildNegativeReply()) Send(std::move(reply), true);
}

void RadioOperator::ReportHelicopterState() {
    if (auto reply = BuildHelicopterStateReply()) Send(std::move(reply), true);
}

void RadioOperator::ReportHelicopterReply() {
    if (auto reply = BuildHelicopterReply()) Send(std::move(reply), true);
}

void RadioOperator::AnswerPendingOrder() {
    const std::shared_ptr<OrderEntry> entry = pendingOrder;
    if (!entry) return;
    auto reply = [this](std::shared_ptr<RadioMessage> message) {
        if (message) Send(std::move(message), true);
    };
    if (!canAnswer) return reply(BuildNegativeReply());
    if (!entry->order) return reply(BuildRadioCheckReply());
    // An entry that did not come through the radio net (built by hand) is decoded now.
    const std::shared_ptr<const DecodedOrder> order = OrderHandlers::Decode(*entry);
    if (!order) return reply(BuildNegativeReply());
    order->handler->Answer(*this, order->value);
}

}  // namespace game
