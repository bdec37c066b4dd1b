// The eight vocabulary tables filled by cloning word slots, their lookups, and the clones of
// slots, orders and order-menu entries.
#include <gtest/gtest.h>

#include "comms/compose/radio_order.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"

namespace game {
namespace {

using engine::LogLevel;

// GoogleTest builds a fresh fixture object for each test. The tables are reached through static
// functions of RadioOrder, and the tests expect the tables they use to be empty at their start.
class Vocabulary : public ::testing::Test {
protected:
    // The id of a word is its position, counted from 0, so {"a", "b", "c"} gives id 2 to "c".
    static std::vector<VocabularyEntry> Words(std::vector<std::string> texts) {
        std::vector<VocabularyEntry> list;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto t = std::make_shared<TextObject>();
            t->texts = {texts[i]};
            list.push_back({static_cast<int>(i), t});
        }
        return list;
    }
    static std::shared_ptr<RadioOrder> Slot(SlotType type) {
        auto slot = std::make_shared<RadioOrder>();
        slot->slotType = type;
        return slot;
    }

    // Members are built in order and destroyed in reverse, so the engine exists for the whole life
    // of the log capture.
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(Vocabulary, TheFirstNonEmptyListOfASlotTypeFillsItsTableForGood) {
    EXPECT_EQ(RadioOrder::CountInTable3(), 0);
    EXPECT_EQ(RadioOrder::WordInTable3(1), "setdown");  // the id's enumeration name
    EXPECT_EQ(RadioOrder::WordInTable0(7), "7");        // not named: its digits

    // Cloned first to show that a slot without words does not use up the one chance to fill the
    // table.
    auto empty = Slot(SlotType::Mode);
    auto first = Slot(SlotType::Mode);
    first->wordsType1 = Words({"fire at will", "hold fire"});
    first->wordsType2 = Words({"walk"});  // not its slot type: not registered
    auto second = Slot(SlotType::Mode);
    second->wordsType1 = Words({"other"});
    empty->Clone();
    EXPECT_EQ(RadioOrder::CountInTable1(), 0);
    first->Clone();
    second->Clone();
    EXPECT_EQ(RadioOrder::CountInTable1(), 2);
    EXPECT_EQ(RadioOrder::WordInTable1(1), "hold fire");
    // Id 2 is one past the two registered words, and the lookup falls back to its digits.
    EXPECT_EQ(RadioOrder::WordInTable1(2), "2");
    EXPECT_EQ(RadioOrder::CountInTable0(), 0);
    EXPECT_EQ(RadioOrder::WordInTable0(1), "fast");

    // Each slot type to its table; tables 5 and 7 share one enumeration.
    struct Case {
        SlotType type;
        // A pointer to member lets one loop fill a different list for each slot type.
        std::vector<VocabularyEntry> RadioOrder::*list;
        int (*count)();
        std::string (*word)(int);
    };
    // Mode is left out because table 1 was filled above, and another clone would leave its count
    // at 2. List and table numbers differ, so each row has to pair them by hand.
    const Case cases[] = {
        {SlotType::Speed, &RadioOrder::wordsType2, &RadioOrder::CountInTable0, &RadioOrder::WordInTable0},
        {SlotType::FlightState, &RadioOrder::wordsType3, &RadioOrder::CountInTable2, &RadioOrder::WordInTable2},
        {SlotType::Pickup, &RadioOrder::wordsType4, &RadioOrder::CountInTable3, &RadioOrder::WordInTable3},
        {SlotType::Carry, &RadioOrder::wordsType5, &RadioOrder::CountInTable4, &RadioOrder::WordInTable4},
        {SlotType::Hold, &RadioOrder::wordsType7, &RadioOrder::CountInTable5, &RadioOrder::WordInTable5},
        {SlotType::Direction, &RadioOrder::wordsType8, &RadioOrder::CountInTable7, &RadioOrder::WordInTable7},
    };
    // Has to come before the loop, which puts "b" at id 1 of this table.
    EXPECT_EQ(RadioOrder::WordInTable7(1), "halt");
    for (const Case& c : cases) {
        auto slot = Slot(c.type);
        (*slot).*c.list = Words({"a", "b", "c"});
        slot->Clone();
        EXPECT_EQ(c.count(), 3);
        EXPECT_EQ(c.word(2), "c");
        // The words are read from the original slot, because a clone carries none.
        EXPECT_EQ(slot->AllWords(), (std::vector<std::string>{"a", "b", "c"}));
    }
    EXPECT_TRUE(Slot(SlotType::GridSquare)->AllWords().empty());
}

TEST_F(Vocabulary, MapPointKindsComeFromTheFirstClonedSlotOfAnyType) {
    EXPECT_EQ(RadioOrder::WordForIdTable6({2, 3}), "Hill");  // the kind's enumeration name, no number
    EXPECT_EQ(RadioOrder::IdForWord("hill 2"), kNoMapPointType);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"vocabulary"}), 2);

    auto grid = Slot(SlotType::GridSquare);
    grid->wordsType6 = Words({"landing zone", "objective", "hill", "bridge"});
    auto later = Slot(SlotType::MapPoint);
    later->wordsType6 = Words({"other"});
    grid->Clone();
    later->Clone();
    // Drops the two warnings of the empty table, so the final check shows that lookups in a filled
    // table log nothing.
    log.Clear();
    struct Case {
        MapPointKey key;
        const char* name;
    };
    // Keys are kind and number. Only a number above 1 is appended, so {2, 2} gives "hill 2" while
    // 1, 0 and -4 give plain "hill". Kinds 9 and 40 lie outside the four words: 9 has an
    // enumeration name, 40 only its digits, and neither takes the number.
    const Case names[] = {{{2, 1}, "hill"}, {{2, 2}, "hill 2"}, {{2, 0}, "hill"}, {{2, -4}, "hill"},
                          {{9, 2}, "Checkpoint"}, {{40, 2}, "40"}};
    for (const Case& c : names) EXPECT_EQ(RadioOrder::WordForIdTable6(c.key), c.name);
    // Containment, both lower-cased; the earlier entry wins.
    EXPECT_EQ(RadioOrder::IdForWord("Hill 2"), 2);
    // The text contains both "hill" (id 2) and "bridge" (id 3). Order in the table decides, not
    // order in the text.
    EXPECT_EQ(RadioOrder::IdForWord("BRIDGE over the hill"), 2);
    EXPECT_EQ(RadioOrder::IdForWord("Bridge 1"), 3);
    EXPECT_EQ(RadioOrder::IdForWord("farm"), kNoMapPointType);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(Vocabulary, ClonesOwnTheirSquareShareTheirOriginAndCarryNoWords) {
    auto asset = Slot(SlotType::GridSquare);
    asset->label = "grid";
    // Set to true so that the false expected on the second clone shows that this flag is not
    // passed on.
    asset->isKeywordSlot = true;
    asset->hotkeyNumber = 3;
    asset->selectionWeight = 2;
    asset->startsAtCurrentPoint = false;
    asset->gridSquare = GridSquare(365, 142);
    asset->param9 = 9;
    asset->wordsType6 = Words({"hill"});

    auto clone = asset->Clone();
    // A weak pointer watches the asset without keeping it alive, so after the reset below only the
    // clone can be holding it.
    std::weak_ptr<RadioOrder> watched = asset;
    auto second = clone->Clone();
    asset.reset();
    ASSERT_FALSE(watched.expired());  // the clone keeps its source alive
    EXPECT_EQ(clone->GetSourceAsset(), watched.lock());
    // The source is the slot that was cloned directly, not the first one in the chain.
    EXPECT_EQ(second->GetSourceAsset(), clone);
    EXPECT_EQ(second->label, "grid");
    EXPECT_FALSE(second->isKeywordSlot);
    EXPECT_EQ(second->hotkeyNumber, 3);
    EXPECT_EQ(second->selectionWeight, 2);
    EXPECT_FALSE(second->startsAtCurrentPoint);
    EXPECT_EQ(second->GetParam9(), 9);
    EXPECT_TRUE(clone->wordsType6.empty());
    EXPECT_EQ(second->GetGridCell(), GridSquare(365, 142));
    // Writes through the returned square of one clone; the other clone and the asset must keep row
    // 142's square unchanged.
    second->GetGridCell().row = 1;
    clone->SetParam2(5);
    EXPECT_EQ(clone->GetGridCell(), GridSquare(365, 142));
    EXPECT_EQ(second->GetParam2(), 0);
    EXPECT_EQ(watched.lock()->GetGridCell(), GridSquare(365, 142));

    clone->SetPresetSquare(GridSquare(1, 2));
    EXPECT_TRUE(clone->hasPresetSquare);
    EXPECT_EQ(log.Count(LogLevel::Info, {"preset"}), 1);

    // Orders and menu entries: new objects over the same slots and orders.
    auto order = std::make_shared<Order>();
    order->Init(nullptr, OrderType::Move, {clone, second}, true);
    auto orderCopy = order->Clone();
    EXPECT_NE(orderCopy, order);
    EXPECT_EQ(orderCopy->orderType, OrderType::Move);
    EXPECT_TRUE(orderCopy->autoSelect);
    // Shared pointers compare by address, so equality means the very same slot objects and not
    // equal copies.
    EXPECT_EQ(orderCopy->wordSlots, order->wordSlots);
    RadioGridData entry;
    entry.Init(nullptr, {order}, true);
    auto entryCopy = entry.Clone();
    EXPECT_EQ(entryCopy->orders, entry.orders);
    EXPECT_TRUE(entryCopy->trackAddressee);
}

}  // namespace
}  // namespace game
