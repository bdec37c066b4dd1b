// The command post's composer: the token order of each order type and of each slot's words, the
// events raised while composing, scripted entries, entries it cannot say, and the command post's
// clips for numbers and squares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/airwaves_hub.h"
#include "comms/compose/order_entry.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "frontend/dialogue_option.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Token texts; a map-point token is its text and its number ("kindLine4#3"), a square "sq:" and
// its label.
Names Said(const RadioMessage& m) {
    Names out;
    for (const auto& t : m.tokens) {
        if (t->type == TokenType::LineWithMapPoint) out.push_back(t->text + "#" + std::to_string(t->number));
        else if (t->type == TokenType::Word) out.push_back("sq:" + t->WordText());
        else out.push_back(t->text);
    }
    return out;
}

// Every order and every radio check opens with these four tokens, so the expected lists below
// start from this one. A scripted entry has no such opening.
Names Header() { return {"callsignLine", "breakLine", "commandPostLine", "breakLine"}; }

// Names is a standard vector type, so this operator is found only by ordinary lookup from inside
// this namespace. The left list is taken by value, so appending changes neither a named list nor
// the one Header() returns.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::shared_ptr<RadioOrder> Slot(SlotType type, const std::string& label = "slot") {
    auto s = std::make_shared<RadioOrder>();
    s->slotType = type;
    s->label = label;
    return s;
}

// Takes the column first, while GridSquare takes the row first. Grid(7, 12) therefore holds
// GridSquare(12, 7), and its spoken label reads column before row: "sq:7-12".
std::shared_ptr<RadioOrder> Grid(int column, int row) {
    auto s = Slot(SlotType::GridSquare, "grid");
    s->gridSquare = GridSquare(row, column);
    return s;
}

// The word's index travels in param2. Index 1 is expected as type2Word1Line, and index 0 adds no
// token at all.
std::shared_ptr<RadioOrder> Speed(int word) {
    auto s = Slot(SlotType::Speed, "speed");
    s->param2 = word;
    return s;
}

// The kind picks the line and the number is spelled out after it, but only when it is not 1:
// Point(4, 3) gives kindLine4, connectorLine, digitLine3, while Point(4, 1) gives kindLine4 alone.
std::shared_ptr<RadioOrder> Point(int kind, int number) {
    auto s = Slot(SlotType::MapPoint, "point");
    s->param6 = kind;
    s->param7 = number;
    return s;
}

// Word 0 lets the slots after it be said; word 1 is the halt, after which the composer says no
// more slots.
std::shared_ptr<RadioOrder> Hold(int word) {
    auto s = Slot(SlotType::Hold, "hold");
    s->param8 = word;
    return s;
}

// Leaving the order out makes the entry a radio check. The slots matter only together with an
// order.
OrderEntry Entry(RadioOperator* addressee, std::shared_ptr<Order> order = nullptr,
                 std::vector<std::shared_ptr<RadioOrder>> slots = {}) {
    OrderEntry entry;
    entry.addressee = addressee;
    entry.order = std::move(order);
    entry.slots = std::move(slots);
    return entry;
}

// The engine must stay the first member: members are built in declaration order, and both the
// fixture composer and the addressee's game object are created while it is already running. It is
// also torn down last.
struct ComposerRig {
    engine::Engine engine;
    RadioMessageComposer& composer = testing::FixtureComposer();
    RadioOperator& addressee = engine::GameObject::Create("Alpha").AddComponent<RadioOperator>();
    // The text each order event was raised with, by order type.
    std::vector<std::pair<int, std::string>> events;

    ComposerRig() {
        addressee.lines = testing::FixtureLines();
        // One listener for each order type that has an event, 0 to 18. The lambdas keep a pointer
        // to this rig and write into its events list, so a rig must not be copied or moved once
        // built.
        for (int type = 0; type <= 18; ++type) {
            composer.OrderEvent(type)->AddListener([this, type](const std::string& text) { events.emplace_back(type, text); });
        }
    }

    std::shared_ptr<RadioMessage> Compose(int orderType, std::vector<std::shared_ptr<RadioOrder>> slots = {}) {
        auto order = std::make_shared<Order>();
        // The cast lets a table row pass a number outside the listened range, such as 25, to reach
        // the path without an order line.
        order->orderType = static_cast<OrderType>(orderType);
        return composer.Compose(Entry(&addressee, order, std::move(slots)));
    }
};

TEST(RadioMessageComposer, EachOrderTypeSaysItsLineAndRaisesItsEventOnce) {
    // A function rather than a list, so that each case composes from freshly made slot objects.
    const auto slots = [] { return std::vector{Grid(7, 12), Speed(1), Hold(0)}; };
    // The first breakLine comes from the speed slot, which puts one before its word; the last
    // follows hold word 0. The square is a single token with no break of its own.
    const Names words = {"sq:7-12", "breakLine", "type2Word1Line", "type7Word0Line", "breakLine"};
    const Names closing = {"slotsClosingLine", "endLine"};
    struct Case {
        int type;
        Names said;
        // The event's text; empty: no event.
        std::string event;
    };
    const Case cases[] = {
        // Reports on request name no slot, and their event text is fixed.
        {0, Header() + Names{"orderLine0", "endLine"}, "-"},
        {1, Header() + Names{"orderLine1", "endLine"}, "-"},
        {2, Header() + Names{"orderLine2", "endLine"}, "-"},
        {7, Header() + Names{"orderLine7", "endLine"}, "-"},
        {10, Header() + Names{"orderLine10", "slotsClosingLine", "endLine"}, "-"},
        {3, Header() + Names{"orderLine3"} + words + closing, "grid, speed, hold"},
        {4, Header() + Names{"orderLine4"} + words + closing, "-"},
        {12, Header() + Names{"orderLine12"} + words + closing, "grid, speed, hold"},
        {16, Header() + Names{"orderLine16", "connectorLine"} + words + closing, "grid, speed, hold"},
        // A stop is said with the halt word.
        {18, Header() + Names{"type7Word1Line"} + words + closing, "grid, speed, hold"},
        // Outside 0 to 18: no order line and no event, but the slots.
        {25, Header() + words + closing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ComposerRig rig;
        const auto message = rig.Compose(c.type, slots());
        ASSERT_TRUE(message);
        EXPECT_EQ(Said(*message), c.said);
        EXPECT_EQ(message->priority, MessagePriority::CommandPost);
        EXPECT_EQ(message->kind, MessageKind::Generic);
        EXPECT_FALSE(message->sender);
        // Comparing the whole list checks the type, the text and the count at once: a second
        // event, or one raised for another type, fails the case. Where the text is not "-", it is
        // the slots' labels joined by a comma and a space.
        if (c.event.empty()) {
            EXPECT_TRUE(rig.events.empty());
        } else {
            EXPECT_EQ(rig.events, (std::vector<std::pair<int, std::string>>{{c.type, c.event}}));
        }
    }
}

TEST(RadioMessageComposer, SlotWordsGoByTypeAndValue) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<RadioOrder>> slots;
        Names words;
    };
    auto mode = Slot(SlotType::Mode);
    mode->param1 = 1;
    // Value 2 has no word, so this slot adds nothing: in the last case type1Word1Line is followed
    // directly by the flight slot's token.
    auto strangeMode = Slot(SlotType::Mode);
    strangeMode->param1 = 2;
    // No parameter is set here or on the carry slot, so both rely on the default value and are
    // expected with word 0.
    auto flight = Slot(SlotType::FlightState);
    auto pickup = Slot(SlotType::Pickup);
    pickup->param4 = 1;
    auto carry = Slot(SlotType::Carry);
    auto direction = Slot(SlotType::Direction);
    direction->param9 = 3;
    const Case cases[] = {
        {"normal speed goes without saying", {Speed(0)}, {}},
        {"fast", {Speed(2)}, {"breakLine", "type2Word2Line"}},
        {"a single point of its kind", {Point(4, 1)}, {"kindLine4#1"}},
        {"point number 3", {Point(4, 3)}, {"kindLine4#3", "connectorLine", "digitLine3"}},
        {"point number 12, digit by digit", {Point(4, 12)}, {"kindLine4#12", "connectorLine", "digitLine1", "digitLine2"}},
        {"a kind without a word", {Point(11, 2)}, {}},
        {"a halt silences the later slots", {Hold(1), Grid(7, 12), Speed(1)}, {"type7Word1Line"}},
        {"words of the other slots", {mode, strangeMode, flight, pickup, carry, direction},
         {"type1Word1Line", "type3Word0Line", "type4Word1Line", "type5Word0Line", "type8Word3Line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComposerRig rig;
        const auto message = rig.Compose(3, c.slots);
        ASSERT_TRUE(message);
        // The slots' closing line is said even when no slot yields a word, as with normal speed:
        // orderLine3 is then followed directly by slotsClosingLine.
        EXPECT_EQ(Said(*message), (Header() + Names{"orderLine3"} + c.words + Names{"slotsClosingLine", "endLine"}));
    }
}

TEST(RadioMessageComposer, EntriesWithoutAnOrderOrAddresseeAndScriptedEntries) {
    ComposerRig rig;
    // A radio check: the entry has no order.
    auto check = rig.composer.Compose(Entry(&rig.addressee));
    ASSERT_TRUE(check);
    EXPECT_EQ(Said(*check), (Header() + Names{"noOrderClosingLine", "endLine"}));

    // A scripted line is said as it was made: its own tokens, a dialogue kind by the event key.
    auto& option = engine::GameObject::Create("Option").AddComponent<DialogueOption>();
    const auto scripted = RadioMessageComposer::BuildScriptedEntry(testing::FixtureLine("scripted"), &option);
    auto line = rig.composer.Compose(*scripted);
    ASSERT_TRUE(line);
    EXPECT_EQ(Said(*line), Names{"scripted"});
    // The message holds the entry's own list, not a copy: a token added to it later is said too.
    scripted->readyTokens->push_back(LineContainer::MakeToken(*testing::FixtureLine("more"), false, 0, false));
    EXPECT_EQ(Said(*line), (Names{"scripted", "more"}));
    EXPECT_EQ(line->dialogTarget.get(), &option);
    EXPECT_EQ(line->kind, MessageKind::Dialogue);
    // The same entry is composed a second time and gives another kind, so the event key is read
    // from the option when composing, not when the entry is built.
    option.eventKey = "ambush";
    EXPECT_EQ(rig.composer.Compose(*scripted)->kind, MessageKind::DialogueSecondForm);

    // Nobody to say it to: the addressee went, or the scripted option went.
    engine::DestroyImmediate(option.gameObject());
    EXPECT_FALSE(rig.composer.Compose(*scripted));
    // Built while the addressee still exists and composed after it is destroyed, so the entry has
    // an order but nobody to receive it. The rig's own addressee reference must not be used from
    // then on.
    const OrderEntry gone = Entry(&rig.addressee, std::make_shared<Order>());
    engine::DestroyImmediate(rig.addressee.gameObject());
    EXPECT_FALSE(rig.composer.Compose(gone));
    // None of the entries above raises an order event: the check and the scripted entry have no
    // order, and the one with an order is refused before its event.
    EXPECT_TRUE(rig.events.empty());
}

TEST(RadioMessageComposer, AMissingLineIsLeftOutWithAnErrorNamingIt) {
    // Captured from before the rig is built, so an error logged during setup would count too.
    engine::LogCapture log;
    ComposerRig rig;
    rig.composer.breakLine = nullptr;
    rig.addressee.lines->callsignLine = nullptr;
    const auto message = rig.Compose(0);
    ASSERT_TRUE(message);
    EXPECT_EQ(Said(*message), (Names{"commandPostLine", "orderLine0", "endLine"}));
    // The header uses breakLine twice and callsignLine once, and each use logs its own error. The
    // other tokens keep their order, so the message is still sent without the gaps.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"breakLine"}), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"callsignLine"}), 1);
}

TEST(RadioMessageComposer, TheCommandPostsClipsOfNumbersAndSquares) {
    ComposerRig rig;
    const auto names = [](const std::vector<RadioMessageComposer::Clip>& clips) {
        Names out;
        for (const auto& c : clips) out.push_back(c->name);
        return out;
    };
    EXPECT_EQ(names(rig.composer.NumberClips(0)), Names{"digitLine0"});
    EXPECT_EQ(names(rig.composer.NumberClips(9)), Names{"digitLine9"});
    // Only 0 to 9 have a clip here; a number of two digits gives an empty list instead of being
    // spelled out.
    EXPECT_TRUE(rig.composer.NumberClips(10).empty());
    EXPECT_TRUE(rig.composer.NumberClips(-1).empty());
    // Unlike NumberClips, this lookup falls back to the clip for 0 when its argument is not a
    // single digit.
    EXPECT_EQ(rig.composer.DigitClip(12)->name, "digitLine0");
    // The row is the first argument but is said last. Row 12, column 7 becomes 7, the separator,
    // then 1 and 2.
    EXPECT_EQ(names(rig.composer.GridSquareClips(GridSquare(12, 7))),
              (Names{"digitLine7", "gridSeparatorLine", "digitLine1", "digitLine2"}));
    EXPECT_EQ(names(rig.composer.GridSquareClips(GridSquare(456, 123))),
              (Names{"digitLine1", "digitLine2", "digitLine3", "gridSeparatorLine", "digitLine4", "digitLine5",
                     "digitLine6"}));
}

TEST(RadioMessageComposer, RegisterMakesItTheHubsComposer) {
    testing::RadioRig radio;
    RadioMessageComposer& composer = testing::FixtureComposer();
    // Creating a composer does not put it in the hub; that takes the explicit Register call below.
    EXPECT_EQ(AirwavesHub::GetComposer(), nullptr);
    composer.Register();
    EXPECT_EQ(AirwavesHub::GetComposer(), &composer);
}

}  // namespace
}  // namespace game
