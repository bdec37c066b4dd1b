// OrderHandlers: the running engine's radio order handlers, by order type. The type is an int, so
// a handler may be registered for a type the OrderType enumeration does not name; an order of a
// type without a handler gets the negative reply. RegisterOrderHandlers registers the built-in
// ones (RegisterCommsTypes calls it); registering a type again replaces its handler.
//
//     OrderHandlers::Register(OrderType::Stop, std::make_shared<StopHandler>());
//     OrderHandlers::Decode(*entry);                      // the radio net, as the entry is sent
//     if (const auto order = OrderHandlers::Decode(*entry))     // the operator's answer
//         order->handler->Answer(op, order->value);
#pragma once

#include <map>
#include <memory>

#include "comms/operator/order.h"
#include "comms/orders/order_handler.h"
#include "platform/core/engine_static.h"

namespace game {

struct OrderEntry;

class OrderHandlers {
public:
    static void Register(int orderType, std::shared_ptr<const OrderHandler> handler);
    static void Register(OrderType orderType, std::shared_ptr<const OrderHandler> handler) {
        Register(static_cast<int>(orderType), std::move(handler));
    }
    // The handler of the type; null when none is registered.
    static std::shared_ptr<const OrderHandler> Find(int orderType);
    // The entry's order as the handler of its type decodes it. The value is kept on the entry,
    // so the slots are read once: a later call gives the kept value while that handler is still
    // the type's. Null for an entry without an order or an order type without a handler.
    static std::shared_ptr<const DecodedOrder> Decode(OrderEntry& entry);

private:
    static inline engine::EngineStatic<std::map<int, std::shared_ptr<const OrderHandler>>> handlers_;
};

// Registers the handlers of the order types 0 to 18.
void RegisterOrderHandlers();

}  // namespace game
