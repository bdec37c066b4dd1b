// The four reports on request -- position (0), status (1), contacts (2) and situation (7): each
// raises its designer event and replies with its report (a gone unit's report is the negative
// line alone).
#include "comms/orders/order_handlers.h"
#include "comms/radio_operator.h"
#include "mission/counter_trigger.h"

namespace game {
namespace {

// Counts the trigger itself instead of passing one of its member events to Raise, as the other
// three do. The event comes before the reply.
class ReportPositionHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        // An operator without a trigger still sends its reply.
        if (CounterTrigger* ev = op.events.get()) ev->Count();
        Reply(op, op.BuildPositionReply());
    }
};

class ReportStatusHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        // Raise gets the trigger together with a pointer to the member event, so the handler's
        // only choice is which event goes out; the report follows it.
        Raise(op.events.get(), &CounterTrigger::onOrderType1);
        Reply(op, op.BuildStatusReport());
    }
};

class ReportContactsHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        Raise(op.events.get(), &CounterTrigger::onOrderType2);
        Reply(op, op.BuildContactsReport());
    }
};

class ReportSituationHandler final : public SlotlessOrderHandler {
    void AnswerOrder(RadioOperator& op, const NoSlots&) const override {
        Raise(op.events.get(), &CounterTrigger::onOrderType7);
        Reply(op, op.BuildSituationReport());
    }
};

}  // namespace

// The handlers hold no fields and get the operator with each call, so one shared instance of each
// serves all operators. A second call puts new instances in place of the old ones.
void RegisterReportOrders() {
    OrderHandlers::Register(OrderType::ReportPosition, std::make_shared<ReportPositionHandler>());
    OrderHandlers::Register(OrderType::ReportStatus, std::make_shared<ReportStatusHandler>());
    OrderHandlers::Register(OrderType::ReportContacts, std::make_shared<ReportContactsHandler>());
    OrderHandlers::Register(OrderType::ReportSituation, std::make_shared<ReportSituationHandler>());
}

}  // namespace game
