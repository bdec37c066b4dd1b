// The operator answering orders: taking up broadcast entries and the reply delay, the answer by
// order type (reply, designer event and the unit or module call), the destination precedence of
// a move, and the hold-or-move, engage and helicopter branches.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "comms/airwaves_hub.h"
#include "comms/compose/order_entry.h"
#include "mission/counter_trigger.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "tests/comms/radio_rig.h"
#include "units/air_strike_unit.h"
#include "units/air_strike_unit_stats.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/arty_unit_stats.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/recon_unit_stats.h"
#include "units/transport_unit.h"
#include "units/transport_unit_stats.h"
#include "units/transportable.h"
#include "units/unit_body.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RadioRig;
using testing::Texts;
using testing::UnitParts;

// Stores the value in the one parameter that belongs to the slot type. Types outside the switch
// ignore the value, which is why grid squares and map points have builders of their own below.
std::shared_ptr<RadioOrder> Slot(SlotType type, int value) {
    auto slot = std::make_shared<RadioOrder>();
    slot->slotType = type;
    switch (type) {
        case SlotType::Mode: slot->param1 = value; break;
        case SlotType::Speed: slot->param2 = value; break;
        case SlotType::FlightState: slot->param3 = value; break;
        case SlotType::Pickup: slot->param4 = value; break;
        case SlotType::Carry: slot->param5 = value; break;
        case SlotType::Hold: slot->param8 = value; break;
        case SlotType::Direction: slot->param9 = value; break;
        default: break;
    }
    return slot;
}

std::shared_ptr<RadioOrder> SquareSlot(GridSquare square) {
    auto slot = std::make_shared<RadioOrder>();
    slot->slotType = SlotType::GridSquare;
    slot->gridSquare = square;
    return slot;
}

// A map point is named by two values, so the kind goes to param6 and the number to param7.
// PointSlot(2, 1) therefore means "Bridge 1" of the rig.
std::shared_ptr<RadioOrder> PointSlot(int kind, int number) {
    auto slot = std::make_shared<RadioOrder>();
    slot->slotType = SlotType::MapPoint;
    slot->param6 = kind;
    slot->param7 = number;
    return slot;
}

// An entry for `to`: an order of the type (none: a radio check) with the slots.
std::shared_ptr<OrderEntry> Entry(RadioOperator& to, std::optional<int> type,
                                  std::vector<std::shared_ptr<RadioOrder>> slots = {}) {
    auto entry = std::make_shared<OrderEntry>();
    entry->addressee = &to;
    // Without a type the entry keeps its order unset, and that is what makes it a radio check.
    if (type) {
        entry->order = std::make_shared<Order>();
        // The cast from a plain number lets the tests walk through order types by value, including
        // ones such as 19 and 25 that are only ever refused here.
        entry->order->orderType = static_cast<OrderType>(*type);
    }
    entry->slots = std::move(slots);
    return entry;
}

// The operator answers the entry now; the texts of what it transmitted, header left out.
std::vector<std::vector<std::string>> Answer(RadioRig& rig, RadioOperator& op, std::shared_ptr<OrderEntry> entry) {
    // Forgets earlier transmissions, so the result holds only what this answer puts on the air.
    rig.panel->played.clear();
    // Sets the pending order directly and answers it at once. This bypasses ReceiveOrder and its
    // reply delay, which have tests of their own.
    op.pendingOrder = std::move(entry);
    op.AnswerPendingOrder();
    std::vector<std::vector<std::string>> out;
    for (const auto& m : rig.panel->played) {
        std::vector<std::string> body;
        for (std::size_t i = 0; i < m->tokens.size(); ++i) {
            // Tokens and their texts run in parallel, so the index of a token finds its text. With
            // the header skipped, the first text of the body is at 0 here, while tests that read
            // Texts directly find it at index 4.
            if (!m->tokens[i]->isHeader) body.push_back(Texts(*m)[i]);
        }
        out.push_back(body);
    }
    return out;
}

// The names of the CounterTrigger events it raises, in order.
struct EventLog {
    CounterTrigger* trigger = nullptr;
    std::vector<std::string> raised;

    // The listeners added here capture this log by address, so it must stay where it is for as
    // long as the trigger can raise events.
    void Attach(CounterTrigger& t) {
        trigger = &t;
        // Pointers to members pair each event with a short name, which lets a test compare the
        // raised events as a plain list of strings and see their order too.
        const std::pair<engine::Event<> CounterTrigger::*, const char*> events[] = {
            {&CounterTrigger::onCount, "count"},          {&CounterTrigger::onOrderType1, "status"},
            {&CounterTrigger::onOrderType2, "contacts"},  {&CounterTrigger::onOrderType3, "move"},
            {&CounterTrigger::onOrderType12, "carry"},    {&CounterTrigger::onOrderType11, "pickup"},
            {&CounterTrigger::onOrderType7, "situation"}, {&CounterTrigger::onOrderType10, "medical"},
            {&CounterTrigger::onOrderType6On, "mode on"}, {&CounterTrigger::onOrderType6Off, "mode off"},
            {&CounterTrigger::onSecondTarget, "second"},
        };
        // Each listener owns a copy of its name, since the loop variable is gone by the time an
        // event is raised.
        for (const auto& [event, name] : events) (t.*event).AddListener([this, n = std::string(name)] { raised.push_back(n); });
    }
};

// A foot unit of side 0 with a CounterTrigger whose events are logged.
struct OrderRig {
    RadioRig rig;
    UnitParts us;
    RadioOperator* op = nullptr;
    EventLog events;

    // The optional equip function runs in the same callback, after the trigger is attached, so a
    // test can add modules and stats to the unit while it is being put together.
    explicit OrderRig(const std::function<void(UnitParts&)>& equip = {}) {
        us = rig.Unit("Alpha", {1.0f, 0, 1.0f}, 0, 0, testing::FixtureLines(), [&](UnitParts& p) {
            events.Attach(p.object->AddComponent<CounterTrigger>());
            if (equip) equip(p);
        });
        // Kept at once, because rig.op stands for the operator of the unit made last. A test that
        // adds further units afterwards still addresses this one.
        op = rig.op;
        op->lines->noRepeatAvoidance = true;
    }
    // Clears the event log first, so that raised describes only the latest answer even when one
    // rig answers several orders.
    std::vector<std::vector<std::string>> Answer(std::shared_ptr<OrderEntry> entry) {
        events.raised.clear();
        // The qualified name is needed: inside the struct, the member functions called Answer hide
        // the free function.
        return game::Answer(rig, *op, std::move(entry));
    }
    std::vector<std::vector<std::string>> Answer(std::optional<int> type, std::vector<std::shared_ptr<RadioOrder>> slots = {}) {
        return Answer(Entry(*op, type, std::move(slots)));
    }
    // The marker shows where the unit is headed, so the tests read it after an order to learn
    // which destination was taken.
    Vector3 Marker() const { return us.marker->transform().position(); }
};

// The result of the conversion is dereferenced without a check, so the position must lie on the
// map.
std::string Sq(Vector3 at) { return "sq:" + MapGrid::WorldToSquare(at)->ToString(); }

TEST(RadioOrders, EachOrderTypeOfAPlainUnitGetsItsReplyAndEvent) {
    // A foot unit at rest with no module, nothing observed and its position known: the order
    // types that need a module are refused with the negative line alone.
    struct Case {
        std::optional<int> type;
        std::vector<std::shared_ptr<RadioOrder>> slots;
        // Only the beginning of the reply is given, because some replies go on with texts this
        // test does not pin down. The events, in contrast, are compared as a complete list.
        std::vector<std::string> bodyStart;
        std::vector<std::string> events;
    };
    const GridSquare there(105, 108);
    const std::vector<std::string> negative = {"negativeLine"};
    // Some types appear twice to show what the slot decides. Order 6 raises "mode on" for value 1
    // and "mode off" for value 0, and without a mode slot it is refused and raises nothing. Order
    // 14 likewise needs its Hold slot.
    const std::vector<Case> cases = {
        {std::nullopt, {}, {"strongSignalLine", "closingLine", "overLine"}, {}},
        {0, {}, {"ourPositionLine"}, {"count"}},
        {1, {}, {"n:10", "membersWordClass0", "breakLine", "stateIntroLine", "idleLine"}, {"status"}},
        {2, {}, {"contactsReportLine", "pauseLine", "noContactsLine"}, {"contacts"}},
        {3, {SquareSlot(there)}, {"movingToLine", "sq:" + there.ToString(), "closingLine"}, {"move"}},
        {4, {}, {"cannotOpenFireLine", "closingLine", "overLine"}, {}},
        {5, {}, {"nothingObservedLine", "closingLine", "overLine"}, {}},
        {6, {Slot(SlotType::Mode, 1)}, {"modeSetLine", "mode1Line", "overLine"}, {"mode on"}},
        {6, {Slot(SlotType::Mode, 0)}, {"modeSetLine", "mode0Line", "overLine"}, {"mode off"}},
        {6, {}, negative, {}},
        {7, {}, {"stateIntroLine", "situationCalmLine", "closingLine", "overLine"}, {"situation"}},
        {8, {SquareSlot(there)}, negative, {}},
        {9, {Slot(SlotType::FlightState, 1)}, negative, {}},
        {10, {}, negative, {}},
        {11, {Slot(SlotType::Pickup, 0)}, negative, {}},
        {12, {Slot(SlotType::Carry, 0)}, negative, {}},
        {13, {SquareSlot(there)}, negative, {}},
        {14, {Slot(SlotType::Hold, 1)}, {"holdPositionReplyLine", "closingLine", "overLine"}, {}},
        {14, {}, negative, {}},
        {15, {}, negative, {}},  // nothing transmitted yet
        {16, {SquareSlot(there)}, negative, {}},
        {17, {SquareSlot(there)}, negative, {}},
        {18, {}, {"haltLine", "pauseLine", "Ourpositionline"}, {}},
        {19, {}, negative, {}},
        {25, {}, negative, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? std::to_string(*c.type) : "radio check");
        // A new rig for each row, so that a move or mode set by one order cannot change the reply
        // to the next.
        OrderRig r;
        const auto sent = r.Answer(c.type, c.slots);
        // Has to stop the test on failure, because the first message is indexed below.
        ASSERT_EQ(sent.size(), 1u);
        // Cuts the reply to the length of the expected start. For order 0 that is one text, so
        // whatever follows "ourPositionLine" is ignored. The minimum keeps the range inside a
        // reply that is shorter than expected, which then simply fails the comparison.
        const std::vector<std::string> start(sent[0].begin(),
                                             sent[0].begin() + std::min(sent[0].size(), c.bodyStart.size()));
        EXPECT_EQ(start, c.bodyStart);
        EXPECT_EQ(r.events.raised, c.events);
        // Every reply is kind 5 at priority 0, with no subject.
        EXPECT_EQ(r.rig.panel->played[0]->kind, MessageKind::Generic);
        EXPECT_EQ(r.rig.panel->played[0]->priority, MessagePriority::Normal);
    }
}

TEST(RadioOrders, AnOperatorThatMayNotAnswerRefusesEverythingAndAGoneUnitIsNegative) {
    // Covers a radio check, an order that would otherwise raise "count" and one that would
    // otherwise set the unit moving. All three get the square, although only the move has a use
    // for it.
    for (std::optional<int> type : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{3}}) {
        OrderRig r;
        r.op->DisableAnswers();
        EXPECT_EQ(r.Answer(type, {SquareSlot(GridSquare(105, 105))}),
                  (std::vector<std::vector<std::string>>{{"negativeLine"}}));
        EXPECT_TRUE(r.events.raised.empty()) << "nothing is carried out";
        EXPECT_EQ(r.us.unit->GetMoving(), MoveState::Stopped);
    }
    OrderRig r;
    r.op->unit = nullptr;
    // Apart from 15, a plain unit answers these types, as the table above shows, so here the
    // refusal comes from the missing unit. The Hold slot is there for order 14, which would be
    // refused without it in any case.
    for (int type : {0, 1, 2, 3, 5, 7, 14, 15, 18}) {
        EXPECT_EQ(r.Answer(type, {Slot(SlotType::Hold, 1)}), (std::vector<std::vector<std::string>>{{"negativeLine"}}))
            << type;
    }
}

TEST(RadioOrders, TheAddresseeTakesUpItsOrderAfterTheDelayAndAnotherOnlyWhenItsAssetLetsIt) {
    RadioRig rig;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    // The reference is bound before Bravo is made, because rig.op then changes to Bravo's
    // operator.
    RadioOperator& a = *rig.op;
    rig.Unit("Bravo", {2.0f, 0, 1.0f});
    RadioOperator& b = *rig.op;

    // Addressed to A and read out on the net: B keeps to its own orders (the asset's default).
    const auto toA = Entry(a, 0);
    AirwavesHub::DeliverOrder(toA);
    EXPECT_EQ(a.pendingOrder, toA);
    EXPECT_EQ(b.pendingOrder, nullptr);
    EXPECT_FLOAT_EQ(a.replyCountdown, 3.0f);
    b.ReceiveOrder(toA);
    EXPECT_EQ(b.pendingOrder, nullptr) << "nor when it is handed the order itself";
    // The same entry is delivered again with only this setting changed, so the setting alone
    // explains why B now takes it up.
    b.lines->ownOrdersOnly = false;
    AirwavesHub::DeliverOrder(toA);
    EXPECT_EQ(b.pendingOrder, toA);

    // A second order within the delay replaces the first and restarts it: only it is answered.
    rig.panel->played.clear();
    // With a delay of 3 s, the second order arrives after 2 s and starts the count again. Another
    // 2 s later, 4 s after the start, A must still be silent. The last 1.5 s bring the wait for
    // the second order to 3.5 s, and the answer is out.
    rig.Run(2.0f);
    const auto second = Entry(a, 18);
    a.ReceiveOrder(second);
    rig.Run(2.0f);
    for (const auto& m : rig.panel->played) EXPECT_NE(m->sender.get(), &a) << "answered before its delay";
    rig.Run(1.5f);
    EXPECT_EQ(a.pendingOrder, nullptr);
    int answers = 0;
    for (const auto& m : rig.panel->played) {
        // B took up the first order as well, so its messages may be among those played. Only those
        // sent by A are counted.
        if (m->sender.get() != &a) continue;
        ++answers;
        // Tells the two orders apart: the first, of type 0, would have been answered with
        // "ourPositionLine".
        EXPECT_EQ(Texts(*m)[4], "haltLine");
    }
    EXPECT_EQ(answers, 1);
}

// The reply delay is game time: at game speed 4 the 3 s delay passes in 0.75 s of frames.
TEST(RadioOrders, TheReplyDelayPassesInGameTimeAtEverySpeed) {
    for (const int speed : {1, 4}) {
        SCOPED_TRACE(speed);
        RadioRig rig;
        rig.units.clock->normalSpeed = speed;
        MissionClock::UnlockAndSetNormalSpeed();
        // Checks that the speed really took effect, since the delay worked out below depends on
        // it.
        ASSERT_EQ(MissionClock::GetSpeed(), speed);
        rig.Unit("Alpha", {1.0f, 0, 1.0f});
        RadioOperator& a = *rig.op;
        a.ReceiveOrder(Entry(a, 18));
        const float delay = 3.0f / static_cast<float>(speed);
        // Stops 0.05 s short of the delay and then passes it by the same amount. At speed 4 this
        // is 0.70 s of frames, or 2.8 s of game time, and then 0.80 s, or 3.2 s. At speed 1 it is
        // 2.95 s and 3.05 s.
        rig.Run(delay - 0.05f);
        EXPECT_TRUE(a.pendingOrder) << "not yet";
        rig.Run(0.1f);
        EXPECT_FALSE(a.pendingOrder) << "answered";
    }
}

TEST(RadioOrders, TheReplyGoesAheadOfWhatTheOperatorHasWaiting) {
    OrderRig r;
    // With the net marked as on air, both messages stay in the operator's queue, where their order
    // can be inspected.
    RadioNet::Get().onAir = true;
    // The waiting message has the same normal priority as a reply to an order, so priority cannot
    // be what puts the reply in front.
    r.op->Send(std::make_shared<RadioMessage>(r.op, RadioMessage::Tokens{}, nullptr, MessagePriority::Normal, 0,
                                              MessageKind::FireCeased, nullptr),
               false);
    r.Answer(18);
    ASSERT_EQ(r.op->queue.size(), 2u);
    EXPECT_EQ(Texts(*r.op->queue.front())[4], "haltLine");
}

TEST(RadioOrders, AMoveGoesToTheMapPointBeforeTheDirectionBeforeTheSquare) {
    const GridSquare square(110, 112);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<RadioOrder>> slots;
        std::function<Vector3(const OrderRig&)> destination;
        std::vector<std::string> bodyStart;
    };
    const Vector3 bridge{1.3f, 0, 2.5f};  // the rig's map point "Bridge 1" (type 2, number 1)
    // Each row leaves out the winner of the row before. The first offers all three kinds with the
    // map point listed last, so its win does not come from being listed first. The second has only
    // a direction and a square, and the third only squares.
    const std::vector<Case> cases = {
        {"point", {SquareSlot(square), Slot(SlotType::Direction, 2), PointSlot(2, 1)},
         [&](const OrderRig&) { return bridge; }, {"movingToLine", "pointType2Word", "closingLine", "overLine"}},
        {"direction", {SquareSlot(square), Slot(SlotType::Direction, 2)},
         [](const OrderRig&) { return Vector3{1.2f, 0, 1.0f}; },  // one square east
         {"headingLine", "pauseLine", "eastWord", "closingLine", "overLine"}},
        {"square", {SquareSlot(GridSquare(101, 101)), SquareSlot(square)},  // the last square counts
         [&](const OrderRig&) { return *MapGrid::SquareToWorld(square); },
         {"movingToLine", "sq:" + square.ToString(), "closingLine", "overLine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderRig r;
        const auto sent = r.Answer(3, c.slots);
        ASSERT_EQ(sent.size(), 1u);
        // The whole body is compared here, not just its start, so each row lists every text of the
        // reply.
        EXPECT_EQ(sent[0], c.bodyStart);
        // Read after the answer, when the order has already set the destination. The unit starts
        // at x 1.0, so the direction row expects 1.2, with z unchanged. Height is not compared.
        const Vector3 at = r.Marker(), want = c.destination(r);
        EXPECT_NEAR(at.x, want.x, 1e-4f);
        EXPECT_NEAR(at.z, want.z, 1e-4f);
        EXPECT_EQ(r.us.unit->GetMoving(), MoveState::Moving);
    }
}

TEST(RadioOrders, AMoveIsRefusedByAnUnavailableHeldOrLostUnit) {
    const auto cannot = std::vector<std::vector<std::string>>{{"cannotMoveLine", "closingLine", "overLine"}};
    {
        // Lost: a square cannot be found, a direction still can.
        OrderRig r;
        r.us.unit->SetLostAndLocked();
        EXPECT_EQ(r.Answer(3, {SquareSlot(GridSquare(105, 105))}), cannot);
        EXPECT_EQ(r.us.unit->GetMoving(), MoveState::Stopped);
        // The unit is still lost, so the different outcome comes from the kind of destination. A
        // direction is taken from where the unit stands and needs no square to be found.
        EXPECT_EQ(r.Answer(3, {Slot(SlotType::Direction, 0)})[0][0], "headingLine");
        EXPECT_EQ(r.us.unit->GetMoving(), MoveState::Moving);
    }
    {
        // Fired at, and its type does not move under fire: not available (also for order 14).
        OrderRig r;
        r.us.unit->SetCombatState(CombatState::FiredAt);
        const auto notAvailable = std::vector<std::vector<std::string>>{{"notAvailableLine", "closingLine", "overLine"}};
        EXPECT_EQ(r.Answer(3, {SquareSlot(GridSquare(105, 105))}), notAvailable);
        // Hold with value 0 asks for a move, so it meets the same refusal as order 3.
        EXPECT_EQ(r.Answer(14, {Slot(SlotType::Hold, 0)}), notAvailable);
    }
    {
        // Held for a pickup: cannot move, whether ordered to a square or by hold-or-move.
        OrderRig r;
        // Unlike the case above, the reply is the one for a move that cannot be made, not the one
        // for a unit that is not available.
        r.us.unitBody->SetHeld(true);
        EXPECT_EQ(r.Answer(3, {SquareSlot(GridSquare(105, 105))}), cannot);
        EXPECT_EQ(r.Answer(14, {Slot(SlotType::Hold, 0)}), cannot);
        EXPECT_EQ(r.us.unit->GetMoving(), MoveState::Stopped);
    }
}

TEST(RadioOrders, HoldOrMoveHaltsOrMovesToThePointOrSquareZero) {
    OrderRig r;
    // Set moving first, so that the stop expected below is a real change and not the state the
    // unit began in.
    r.us.unit->SetMoving(MoveState::Moving);
    // Value 1 means halt, and the map point that comes with it is not used. The next order passes
    // the same point with value 0, and there it becomes the destination.
    const auto halted = r.Answer(14, {Slot(SlotType::Hold, 1), PointSlot(2, 1)});
    EXPECT_EQ(halted[0][0], "holdPositionReplyLine");
    EXPECT_EQ(r.us.unit->GetMoving(), MoveState::Stopped);

    EXPECT_EQ(r.Answer(14, {Slot(SlotType::Hold, 0), PointSlot(2, 1)})[0],
              (std::vector<std::string>{"stateIntroLine", "movingLine", "closingLine", "overLine"}));
    EXPECT_NEAR(r.Marker().x, 1.3f, 1e-4f);
    EXPECT_NEAR(r.Marker().z, 2.5f, 1e-4f);

    // No map point: to the position of square (0, 0), the unset square of the order.
    r.Answer(14, {Slot(SlotType::Hold, 0)});
    // A default GridSquare is (0, 0). The expected position is worked out by the same map
    // conversion, so the test holds no coordinates of its own.
    const Vector3 zero = *MapGrid::SquareToWorld(GridSquare());
    EXPECT_NEAR(r.Marker().x, zero.x, 1e-4f);
    EXPECT_NEAR(r.Marker().z, zero.z, 1e-4f);
}

TEST(RadioOrders, EngagingAttackersRepliesThenTurnsOnTheNearestAndCounts) {
    OrderRig r;
    // Both enemies lie east of the unit, which stands at x 1.0: this one 0.4 away and the other
    // 2.0 away.
    auto near = r.rig.Unit("Near", {1.4f, 0, 1.0f}, 1, 1);
    auto far = r.rig.Unit("Far", {3.0f, 0, 1.0f}, 1, 1);
    // With a target of 1, the first engagement already raises the event.
    r.events.trigger->secondTarget = 1;
    // The farther enemy is listed first, so picking the first entry would give the wrong target
    // and the test would notice.
    r.us.unit->observedUnits = {far.unit, near.unit};
    // The reply names the destination before the turn: the unit still heads where it stood.
    const std::string before = Sq(r.Marker());
    const auto sent = r.Answer(5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::string>{"engagingAttackersLine", "pauseLine", before, "closingLine", "overLine"}));
    EXPECT_EQ(r.us.unit->GetFireTarget(), near.unit);
    EXPECT_NEAR(r.Marker().x, 1.4f, 1e-4f);
    EXPECT_EQ(r.events.trigger->secondCount, 1);
    EXPECT_EQ(r.events.raised, std::vector<std::string>{"second"});

    // A held unit cannot turn on its attackers. The refusal must also leave the count at 1, since
    // only engagements that are carried out count.
    r.us.unitBody->SetHeld(true);
    EXPECT_EQ(r.Answer(5)[0][0], "notAvailableLine");
    EXPECT_EQ(r.events.trigger->secondCount, 1);
}

TEST(RadioOrders, ModulesTakeTheirOrdersWithTheOrderedSquareOrSquareZero) {
    const GridSquare there(105, 108);
    auto arty = std::make_shared<ArtyUnitStats>();
    arty->reloadTime = 20;
    auto strike = std::make_shared<AirStrikeUnitStats>();
    // The stats are filled in before the modules are added, and all three modules sit on one unit,
    // so every order in this test goes through the same operator.
    OrderRig r([&](UnitParts& p) {
        p.unit->stats->artyStats = arty;
        p.unit->stats->airStrikeStats = strike;
        p.unit->stats->reconStats = std::make_shared<ReconUnitStats>();
        p.object->AddComponent<ArtyUnit>();
        p.object->AddComponent<AirStrikeUnit>();
        p.object->AddComponent<ArcTravel>();
    });
    ArtyUnit& battery = *r.us.unit->GetArtyUnit();
    AirStrikeUnit& air = *r.us.unit->GetAirStrikeUnit();
    ArcTravel& flight = *r.us.unit->GetArcTravel();

    // The modules answer for themselves: what is heard is the module's own report (the battery
    // finds the square out of its range), no reply of the operator.
    auto heard = r.Answer(8, {SquareSlot(there)});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0][0], "targetOutOfRangeLine");
    // The battery records the point even though it reports it as out of range, which shows that
    // the ordered square reached the module.
    EXPECT_EQ(battery.requestedPoint, *MapGrid::SquareToWorld(there));
    // Without a square slot the order falls back to its unset square (0, 0) instead of being
    // refused.
    r.Answer(8);
    EXPECT_EQ(battery.requestedPoint, *MapGrid::SquareToWorld(GridSquare()));
    // Both types go to the air strike module and expect the same point. The point is reset each
    // time, because otherwise the value left by 13 would let 17 pass without doing anything.
    for (int type : {13, 17}) {
        air.requestedPoint = {};
        r.Answer(type, {SquareSlot(there)});
        EXPECT_EQ(air.requestedPoint, *MapGrid::SquareToWorld(there)) << type;
    }
    heard = r.Answer(16);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0][0], "airStrikeUnderwayLine");
    EXPECT_EQ(flight.requestedPoint, *MapGrid::SquareToWorld(GridSquare()));

    // A mode order restarts the battery's reload at half the reload time.
    battery.SetReloadTimer(20.0f);
    r.Answer(6, {Slot(SlotType::Mode, 1)});
    EXPECT_FLOAT_EQ(battery.GetReloadTimer(), 10.0f);
    EXPECT_EQ(r.us.unit->GetModeValue(), 1);
}

TEST(RadioOrders, TransportOrdersWithoutTheirWordAreRefusedButRaiseTheirEvent) {
    OrderRig r([](UnitParts& p) {
        p.unit->stats->transportStats = std::make_shared<TransportUnitStats>();
        p.object->AddComponent<Transportable>();
        p.object->AddComponent<TransportUnit>();
    });
    // A unit without the transport module raises no event for this order, as the table of plain
    // units shows. With the module the event comes even though the missing word gets the order
    // refused.
    EXPECT_EQ(r.Answer(11), (std::vector<std::vector<std::string>>{{"negativeLine"}}));
    EXPECT_EQ(r.events.raised, std::vector<std::string>{"pickup"});
    EXPECT_EQ(r.Answer(12), (std::vector<std::vector<std::string>>{{"negativeLine"}}));
    EXPECT_EQ(r.events.raised, std::vector<std::string>{"carry"});
    // With the word, the module takes the order and answers for itself.
    for (auto [type, slot] : {std::pair{11, SlotType::Pickup}, std::pair{12, SlotType::Carry}}) {
        // The wording is left to the module, and sending nothing is accepted too. What must not
        // come back is the operator's own refusal.
        for (const auto& m : r.Answer(type, {Slot(slot, 0)})) EXPECT_NE(m, std::vector<std::string>{"negativeLine"}) << type;
        EXPECT_EQ(r.events.raised.size(), 1u);
    }
}

// The steps build on each other: each order meets the flight state that the one before left
// behind, so their order matters.
TEST(RadioOrders, AHelicopterAnswersWhetherItChangedWasAlreadyThereOrCouldNot) {
    OrderRig r([](UnitParts& p) {
        auto heli = std::make_shared<HeliUnitStats>();
        heli->initialState = FlightState::Landed;
        p.unit->stats->heliStats = heli;
        p.object->AddComponent<HeliUnit>().stats = heli;
        p.object->AddComponent<FuelUnit>();
    });
    r.rig.Run(0.1f);  // the module takes its initial state when it starts
    HeliUnit& heli = *r.us.unit->GetHeliUnit();
    ASSERT_EQ(heli.GetFlightState(), FlightState::Landed);
    // The helicopter is already landed and value 1 asks for landing, so nothing changes and the
    // reply says so. Value 0 then takes it into the air.
    EXPECT_EQ(r.Answer(9, {Slot(SlotType::FlightState, 1)})[0][0], "helicopterReplyLine");
    EXPECT_EQ(r.Answer(9, {Slot(SlotType::FlightState, 0)})[0],
              (std::vector<std::string>{"helicopterState0Line", "overLine"}));
    EXPECT_EQ(heli.GetFlightState(), FlightState::Airborne);
    // Blocked only now, while it is airborne, so the order to land asks for a real change that
    // cannot be made.
    heli.SetLandingBlocked(true);
    EXPECT_EQ(r.Answer(9, {Slot(SlotType::FlightState, 1)})[0][0], "unableNowLine");
    // Having the module is not enough: without a flight state slot the order is refused like one
    // to a unit that has no module.
    EXPECT_EQ(r.Answer(9), (std::vector<std::vector<std::string>>{{"negativeLine"}}));
}

}  // namespace
}  // namespace game
