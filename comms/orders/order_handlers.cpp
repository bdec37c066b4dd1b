/*
 * Keeps the table from order type to handler and gives handlers their shared ways to reply, refuse
 * and raise designer events. Handlers must be registered before an order of their type is decoded;
 * decoding then stores the value in the entry, so later calls reuse it.
 */
#include "comms/orders/order_handlers.h"

#include "comms/compose/order_entry.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"

namespace game {

void OrderHandler::Reply(RadioOperator& op, std::shared_ptr<RadioMessage> message) {
    if (message) op.Send(std::move(message), true);
}

void OrderHandler::Negative(RadioOperator& op) { Reply(op, op.BuildNegativeReply()); }

void OrderHandler::Raise(CounterTrigger* events, engine::Event<> CounterTrigger::*event) {
    if (events) (events->*event).Invoke();
}

void OrderHandlers::Register(int orderType, std::shared_ptr<const OrderHandler> handler) {
    // Registering a type again replaces its handler.
    handlers_.value()[orderType] = std::move(handler);
}

std::shared_ptr<const OrderHandler> OrderHandlers::Find(int orderType) {
    const auto& table = handlers_.value();
    const auto it = table.find(orderType);
    return it == table.end() ? nullptr : it->second;
}

std::shared_ptr<const DecodedOrder> OrderHandlers::Decode(OrderEntry& entry) {
    if (!entry.order) return nullptr;
    std::shared_ptr<const OrderHandler> handler = Find(static_cast<int>(entry.order->orderType));
    if (!handler) return nullptr;
    // A value another handler made (the type's handler was replaced since) is not this one's.
    if (!entry.decoded || entry.decoded->handler != handler) {
        // Decoding has to come before the handler is moved into the stored pair, since the move
        // leaves this pointer empty.
        std::any value = handler->Decode(entry);
        entry.decoded = std::make_shared<const DecodedOrder>(DecodedOrder{std::move(handler), std::move(value)});
    }
    return entry.decoded;
}

}  // namespace game
