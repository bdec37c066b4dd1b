// OrderHandler: what one radio order type means -- how the entry's word slots turn into that
// order's value, and how the addressed operator answers it (its checks, the unit or module call,
// the designer event and the reply). The radio net decodes an order once, when it is sent; the
// value travels with the entry (OrderEntry::decoded) and the operator answers with it, never
// reading the slots again. Handlers are registered by order type (OrderHandlers).
//
// A handler derives from OrderHandlerOf<its value> (SlotlessOrderHandler for orders without
// slots) and fills the two typed steps:
//
//     struct StopOrder {};
//     class StopHandler final : public SlotlessOrderHandler {
//         void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
//             if (!op.unit) return Negative(op);
//             op.unit->Stop();
//             Reply(op, op.BuildHaltReply());
//         }
//     };
//     OrderHandlers::Register(OrderType::Stop, std::make_shared<StopHandler>());
#pragma once

#include <any>
#include <memory>

#include "platform/core/event.h"

namespace game {

class CounterTrigger;
class RadioMessage;
class RadioOperator;
struct OrderEntry;

class OrderHandler {
public:
    virtual ~OrderHandler() = default;

    // The order's value read from the entry's slots (the entry has an order of this type).
    virtual std::any Decode(const OrderEntry& entry) const = 0;
    // The operator answers the order; `order` is what Decode gave.
    virtual void Answer(RadioOperator& op, const std::any& order) const = 0;

protected:
    // The reply goes out urgently (at the head of the operator's queue); none when the builder
    // gave none.
    static void Reply(RadioOperator& op, std::shared_ptr<RadioMessage> message);
    // The negative reply, urgently.
    static void Negative(RadioOperator& op);
    // Designer events are raised only through an existing CounterTrigger; the order still runs
    // without one.
    static void Raise(CounterTrigger* events, engine::Event<> CounterTrigger::*event);
};

// A handler with a typed order value.
template <class Value>
class OrderHandlerOf : public OrderHandler {
public:
    std::any Decode(const OrderEntry& entry) const final { return DecodeOrder(entry); }
    void Answer(RadioOperator& op, const std::any& order) const final {
        AnswerOrder(op, std::any_cast<const Value&>(order));
    }

protected:
    virtual Value DecodeOrder(const OrderEntry& entry) const = 0;
    virtual void AnswerOrder(RadioOperator& op, const Value& order) const = 0;
};

// The value of an order that reads no slot.
struct NoSlots {};

class SlotlessOrderHandler : public OrderHandlerOf<NoSlots> {
protected:
    NoSlots DecodeOrder(const OrderEntry&) const final { return {}; }
};

// An entry's order as its handler decoded it: the handler and its value.
struct DecodedOrder {
    std::shared_ptr<const OrderHandler> handler;
    std::any value;
};

}  // namespace game
