// Radio orders by handler: a handler registered for a type the enumeration does not name takes
// orders sent on the radio net like a built-in one -- decoded once as it is sent, answered with
// that value by the addressed operator -- and entries that did not come through the net are
// decoded when they are answered.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "comms/compose/order_entry.h"
#include "comms/orders/order_handlers.h"
#include "comms/orders/slot_values.h"
#include "comms/radio_net.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

constexpr int kSignalOrder = 40;  // not an OrderType

struct SignalOrder {
    GridSquare square;
    std::optional<int> speed;
};

// What the handler saw.
struct Seen {
    int decodes = 0;
    std::vector<SignalOrder> answered;
};

// Answers with the halt reply and keeps what it decoded and answered.
class SignalHandler final : public OrderHandlerOf<SignalOrder> {
public:
    explicit SignalHandler(Seen& seen) : seen_(seen) {}

private:
    SignalOrder DecodeOrder(const OrderEntry& entry) const override {
        ++seen_.decodes;
        const SlotValues v(entry);
        return {v.square, SlotValues::Given(v.speed)};
    }
    void AnswerOrder(RadioOperator& op, const SignalOrder& order) const override {
        seen_.answered.push_back(order);
        Reply(op, op.BuildHaltReply());
    }

    Seen& seen_;
};

std::shared_ptr<RadioOrder> Slot(SlotType type, GridSquare square, int speed) {
    auto slot = std::make_shared<RadioOrder>();
    slot->slotType = type;
    slot->gridSquare = square;
    slot->param2 = speed;
    return slot;
}

struct HandlerRig {
    testing::RadioRig rig;
    RadioOperator* op = nullptr;
    Seen seen;

    HandlerRig() {
        testing::FixtureComposer().Register();
        rig.Unit("Alpha", {1.0f, 0, 1.0f});
        op = rig.op;
        OrderHandlers::Register(kSignalOrder, std::make_shared<SignalHandler>(seen));
    }

    std::shared_ptr<Order> SignalOrderAsset() const {
        auto order = std::make_shared<Order>();
        order->orderType = static_cast<OrderType>(kSignalOrder);
        return order;
    }

    // The texts the operator transmitted, header left out.
    std::vector<std::vector<std::string>> Transmitted() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& m : rig.panel->played) {
            if (m->sender.get() != op) continue;
            std::vector<std::string> body;
            for (std::size_t i = 0; i < m->tokens.size(); ++i) {
                if (!m->tokens[i]->isHeader) body.push_back(testing::Texts(*m)[i]);
            }
            out.push_back(body);
        }
        return out;
    }
};

TEST(OrderHandlers, ANewTypeSentOnTheNetIsDecodedOnceAtSendAndAnsweredWithThatValue) {
    HandlerRig r;
    const GridSquare there(104, 107);
    RadioPanel& panel = *r.rig.panel;
    panel.selectedOperator = r.op;
    panel.selectedOrder = r.SignalOrderAsset();
    panel.filledSlots = {Slot(SlotType::GridSquare, there, 0), Slot(SlotType::Speed, {}, 2)};
    panel.Send();
    EXPECT_EQ(r.seen.decodes, 1) << "decoded as it is sent";
    ASSERT_EQ(RadioNet::Get().spokenList.size(), 1u);
    // The answer does not read the slots again: a change to them now is not heard.
    const std::shared_ptr<OrderEntry> sent = RadioNet::Get().spokenList[0];
    sent->slots[0]->gridSquare = GridSquare(1, 1);

    r.rig.panel->played.clear();
    RadioNet::Get().OnPlaybackEnded();  // the read-out ends: the order goes to its operator
    EXPECT_EQ(r.op->pendingOrder, sent);
    r.rig.Run(3.5f);  // the reply delay

    EXPECT_EQ(r.seen.decodes, 1);
    ASSERT_EQ(r.seen.answered.size(), 1u);
    EXPECT_EQ(r.seen.answered[0].square, there);
    EXPECT_EQ(r.seen.answered[0].speed, 2);
    const auto replies = r.Transmitted();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0][0], "haltLine");
}

TEST(OrderHandlers, AReadOutThatPlaysNothingReachesItsOperatorAtOnceAndTheNextOrderIsNotOneBehind) {
    // A dialogue line without clips plays nothing: no playback end comes for it.
    HandlerRig r;
    RadioPanel& panel = *r.rig.panel;
    const auto send = [&](GridSquare square) {
        panel.selectedOperator = r.op;
        panel.selectedOrder = r.SignalOrderAsset();
        panel.filledSlots = {Slot(SlotType::GridSquare, square, 0)};
        panel.Send();
    };
    r.rig.panel->silent = true;
    send(GridSquare(3, 3));
    EXPECT_TRUE(RadioNet::Get().spokenList.empty());
    ASSERT_TRUE(r.op->pendingOrder);
    r.rig.Run(3.5f);
    ASSERT_EQ(r.seen.answered.size(), 1u);

    r.rig.panel->silent = false;
    send(GridSquare(104, 107));
    ASSERT_EQ(RadioNet::Get().spokenList.size(), 1u);
    const std::shared_ptr<OrderEntry> later = RadioNet::Get().spokenList[0];
    RadioNet::Get().OnPlaybackEnded();
    EXPECT_EQ(r.op->pendingOrder, later);
    r.rig.Run(3.5f);
    ASSERT_EQ(r.seen.answered.size(), 2u);
    EXPECT_EQ(r.seen.answered[1].square, GridSquare(104, 107));
}

TEST(OrderHandlers, AnEntryBuiltWithoutTheNetIsDecodedWhenAnsweredAndAReplacedHandlerDecodesAgain) {
    HandlerRig r;
    auto entry = std::make_shared<OrderEntry>();
    entry->addressee = r.op;
    entry->order = r.SignalOrderAsset();
    entry->slots = {Slot(SlotType::Speed, {}, 1)};
    r.op->pendingOrder = entry;
    r.op->AnswerPendingOrder();
    EXPECT_EQ(r.seen.decodes, 1);
    ASSERT_EQ(r.seen.answered.size(), 1u);
    EXPECT_EQ(r.seen.answered[0].speed, 1);
    EXPECT_EQ(r.seen.answered[0].square, GridSquare());

    // Answered again: the kept value. Under a new handler of the type: that handler's own.
    r.op->AnswerPendingOrder();
    EXPECT_EQ(r.seen.decodes, 1);
    Seen other;
    OrderHandlers::Register(kSignalOrder, std::make_shared<SignalHandler>(other));
    r.op->AnswerPendingOrder();
    EXPECT_EQ(other.decodes, 1);
    EXPECT_EQ(other.answered.size(), 1u);
    EXPECT_EQ(r.seen.answered.size(), 2u);
}

}  // namespace
}  // namespace game
