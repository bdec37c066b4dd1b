// The radio panel's composing half on the shipped row prefabs: the selection cascade and its
// step, row numbering, stepping back, the map square into the first grid slot, the two layouts
// and the live row lists; the word slot rows (filled-slot order, grid and map-point exclusion,
// grid memory, spoken digits, typed numbers); the word pickers; number keys and presets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/register_game_types.h"
#include "comms/compose/order_entry.h"
#include "comms/operator/order.h"
#include "comms/panel/panel_indicators.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/word_picker.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "foundation/game_state_flags.h"
#include "frontend/dialogue_option.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/comms/compose_rig.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

using engine::GameObject;
using namespace testing;

// The menu most tests use: entry 1 "Move" (to square: grid + speed; stop: no slots), entry 2
// "Auto" (its second order selects itself and has a grid slot), entry 3 "Quiet" (an
// auto-selected order without slots).
std::vector<std::shared_ptr<RadioGridData>> Menu() {
    // The tests pick from this menu by position, so its order is part of their data. After an
    // operator is chosen, keys 1, 2 mean Move > Stop and key 3 means Quiet. Moving an entry or
    // order changes what the key lists below select.
    return {Entry("Move", {MakeOrder("To square", {GridSlot(), SpeedSlot()}), MakeOrder("Stop")}),
            Entry("Auto", {MakeOrder("Plain"), MakeOrder("Auto grid", {GridSlot()}, true)}),
            Entry("Quiet", {MakeOrder("Report", {}, true)})};
}

// Each case starts from a new rig with two operators. Bravo's empty menu only adds a second row to
// the operator column, while the other columns come from Alpha's menu.
TEST(RadioPanelCompose, TheCascadeSetsStepSelectionRowsAndFilledSlots) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // SelectByNumber after OpenComposer
        int step;
        const char* header;
        std::array<int, 4> rows;
        std::vector<std::string> filled;
    };
    // The four row counts are operators, entries, orders and slots. Keys 1, 1, 1 give 2, 3, 2, 2:
    // both operators, the three menu entries, Move's two orders and To square's two slots. The
    // header ends in " > " when the chosen order has slots still to fill. In the last case key 0
    // arrives at step 3, matches no slot and leaves the result of "order with slots" unchanged.
    const Case cases[] = {
        {"open", {}, 0, "", {2, 0, 0, 0}, {}},
        {"operator", {1}, 1, "ALPHA", {2, 3, 0, 0}, {}},
        {"entry", {1, 1}, 2, "ALPHA > MOVE", {2, 3, 2, 0}, {}},
        {"order with slots", {1, 1, 1}, 3, "ALPHA > MOVE > TO SQUARE > ", {2, 3, 2, 2}, {"grid", "speed"}},
        // An order without slots after one with slots: the slot rows stay, nothing is filled.
        {"then one without", {1, 1, 1}, 3, "ALPHA > MOVE > STOP", {2, 3, 2, 2}, {}},
        // The auto-selected order shows its slot once, and the step stays 2.
        {"auto-selected with a slot", {1, 2}, 2, "ALPHA > AUTO > AUTO GRID > ", {2, 3, 2, 1}, {"grid"}},
        {"auto-selected without slots", {1, 3}, 2, "ALPHA > QUIET > REPORT", {2, 3, 1, 0}, {}},
        {"another operator", {1, 1, 1, 0}, 3, "ALPHA > MOVE > TO SQUARE > ", {2, 3, 2, 2}, {"grid", "speed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComposeRig rig;
        rig.Operator("Alpha", Menu());
        rig.Operator("Bravo", {});
        rig.panel->OpenComposer();
        for (int key : c.keys) rig.panel->SelectByNumber(key);
        // At step 3 the number keys go to the slots, so a different order can only be picked here
        // by clicking its row. Rows are counted from 0 while keys count from 1, so row 1 is Stop.
        if (std::string(c.name) == "then one without") rig.panel->orderRows[1]->Click(false);
        // The header is rebuilt explicitly, so the check does not depend on which selection
        // refreshed it last.
        RadioPanel::UpdateHeader();
        EXPECT_EQ(rig.panel->step, c.step);
        EXPECT_EQ(rig.panel->header, c.header);
        for (int col = 0; col < 4; ++col) EXPECT_EQ(rig.Rows(RadioPanel::Column(col)), c.rows[col]) << "column " << col;
        EXPECT_EQ(rig.Filled(), c.filled);
    }
}

// The breadcrumb names what is being composed; once the order is sent (or the selection is
// dropped) it names nothing, in both layouts.
TEST(RadioPanelCompose, AfterSendTheHeaderNoLongerShowsTheSentOrder) {
    for (bool layoutB : {false, true}) {
        SCOPED_TRACE(layoutB ? "layout B" : "layout A");
        ComposeRig rig(layoutB);
        rig.Operator("Alpha", Menu());
        rig.panel->OpenComposer();
        for (int key : {1, 1, 1}) rig.panel->SelectByNumber(key);
        RadioPanel::UpdateHeader();
        ASSERT_EQ(rig.panel->header, "ALPHA > MOVE > TO SQUARE > ");
        // No UpdateHeader call follows, so sending must itself drop the step to 0 and empty the
        // header.
        rig.panel->Send();
        EXPECT_EQ(rig.panel->step, 0);
        EXPECT_EQ(rig.panel->header, "");
        // After the send the panel is back at step 0 with the composer still usable, so the same
        // keys choose an operator and an entry again. Aborting from this half-made selection must
        // empty the header as well.
        for (int key : {1, 1}) rig.panel->SelectByNumber(key);
        rig.panel->AbortDialog();
        EXPECT_EQ(rig.panel->header, "");
    }
}

TEST(RadioPanelCompose, TheFirstFiveRowsAreNumberedAndTheExtraEntryComesLast) {
    ComposeRig rig;
    std::vector<std::shared_ptr<Order>> six;
    // The six names carry their own position, so a row's name shows whether the order of the list
    // was kept.
    for (int i = 1; i <= 6; ++i) six.push_back(MakeOrder("Order " + std::to_string(i)));
    rig.Operator("Alpha", {Entry("Many", six)});
    rig.Operator("Empty", {});
    // The extra entry and the setting that enables it are in place before an operator is chosen,
    // because choosing the operator is what builds the entry column.
    rig.panel->extraEntry = Entry("Radio check", {MakeOrder("Check")});
    rig.panel->extraEntrySetting = testing::BoolEntry(true);
    rig.panel->OpenComposer();
    rig.panel->SelectByNumber(1);
    // Two rows: Alpha's own "Many" and the extra entry. The extra one is numbered like any other
    // row as long as it falls within the first five.
    ASSERT_EQ(rig.Rows(RadioPanel::kEntries), 2);
    EXPECT_EQ(rig.NameOf(RadioPanel::kEntries, 1), "RADIO CHECK");
    EXPECT_EQ(rig.NumberOf(RadioPanel::kEntries, 1), "2");
    rig.panel->SelectByNumber(1);
    ASSERT_EQ(rig.Rows(RadioPanel::kOrders), 6);
    // Row indices start at 0 and numbers at 1, so index 4 is the last row with a number and index
    // 5 is the first without.
    EXPECT_EQ(rig.NumberOf(RadioPanel::kOrders, 4), "5");
    EXPECT_EQ(rig.NumberOf(RadioPanel::kOrders, 5), "") << "row 6 keeps the prefab's empty number";
    EXPECT_EQ(rig.NameOf(RadioPanel::kOrders, 5), "ORDER 6");

    // The panel is at step 2 after choosing "Many". Two steps back return it to step 0, where key
    // 2 is read as the second operator and not as an order.
    rig.panel->StepBack();
    rig.panel->StepBack();
    rig.panel->SelectByNumber(2);
    ASSERT_EQ(rig.Rows(RadioPanel::kEntries), 1) << "an empty menu still gets the extra entry";
    EXPECT_EQ(rig.NumberOf(RadioPanel::kEntries, 0), "1");
}

TEST(RadioPanelCompose, StepBackWalksBackOneStepFromEachStep) {
    struct Case {
        int from;
        int step;
        std::array<int, 4> rows;
        bool entry, order;
    };
    // Each step back drops one choice and empties the columns that depended on it, but keeps the
    // column in which the choice was made. From step 3 the order goes and its slots vanish, while
    // Move's two orders stay listed. From step 2 the entry goes and the order column empties. At
    // step 0 there is nothing to drop, so the call changes nothing.
    const Case cases[] = {
        {3, 2, {1, 3, 2, 0}, true, false},
        {2, 1, {1, 3, 0, 0}, false, false},
        {1, 0, {1, 0, 0, 0}, false, false},
        {0, 0, {1, 0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ComposeRig rig;
        RadioOperator* alpha = rig.Operator("Alpha", Menu());
        rig.panel->OpenComposer();
        const int keys[] = {1, 1, 1};
        // Only the first keys of the list are pressed, as many as the starting step needs, so from
        // = 2 selects an operator and an entry and no order.
        for (int i = 0; i < c.from; ++i) rig.panel->SelectByNumber(keys[i]);
        ASSERT_EQ(rig.panel->step, c.from);
        rig.panel->StepBack();
        EXPECT_EQ(rig.panel->step, c.step);
        for (int col = 0; col < 4; ++col) EXPECT_EQ(rig.Rows(RadioPanel::Column(col)), c.rows[col]) << "column " << col;
        EXPECT_EQ(RadioPanel::GetSelectedOperator() == alpha, c.step >= 1);
        EXPECT_EQ(RadioPanel::GetSelectedEntry() != nullptr, c.entry);
        EXPECT_EQ(RadioPanel::GetSelectedOrder() != nullptr, c.order);
        // Filled slots belong to the dropped order. If they stayed listed, they could be taken for
        // slots of the next order chosen.
        EXPECT_TRUE(rig.panel->filledSlots.empty());
        // The row list is compared without running a frame first, so StepBack must shorten it at
        // once and not wait for the row objects to be destroyed.
        EXPECT_EQ(rig.panel->slotRows.size(), static_cast<std::size_t>(c.rows[3]));
    }
}

TEST(RadioPanelCompose, AMapSquareFillsOnlyTheFirstGridRow) {
    ComposeRig rig;
    // The speed slot between the two grid slots puts the grid rows at indices 0 and 2, so the test
    // also shows that the slots in between are passed over.
    rig.Operator("Alpha", {Entry("Two", {MakeOrder("Two grids", {GridSlot(1), SpeedSlot(), GridSlot(3)})})});
    rig.panel->OpenComposer();
    for (int k : {1, 1, 1}) rig.panel->SelectByNumber(k);
    ASSERT_EQ(rig.panel->slotRows.size(), 3u);
    // The last row's starting square is kept for comparison, because the point is that it stays as
    // it was, whatever value it began with.
    const GridSquare middle = rig.panel->slotRows[2]->slot->gridSquare;
    // GridSquare takes the row first and the column second, so (105, 112) is row 105, column 112.
    // The two numbers differ so that a swap would show in both the slot and the text fields.
    RadioPanel::SetGridSquare(GridSquare(105, 112));
    EXPECT_EQ(rig.panel->slotRows[0]->slot->gridSquare.column, 112);
    EXPECT_EQ(rig.panel->slotRows[0]->slot->gridSquare.row, 105);
    EXPECT_EQ(rig.panel->slotRows[0]->columnField->text(), "112");
    EXPECT_EQ(rig.panel->slotRows[0]->rowField->text(), "105");
    EXPECT_EQ(rig.panel->slotRows[2]->slot->gridSquare.column, middle.column);
    EXPECT_EQ(rig.panel->slotRows[2]->slot->gridSquare.row, middle.row);
}

TEST(RadioPanelCompose, TheComposerToggleDoesNothingWhileTheGameIsPaused) {
    ComposeRig rig;
    rig.Operator("Alpha", Menu());
    // The paused flag is static state outside the panel, so the test clears it itself before
    // trying the toggle again.
    GameStateFlags::SetPaused(true);
    rig.panel->ToggleComposer();
    EXPECT_FALSE(rig.panel->composerToggle);
    EXPECT_FALSE(rig.panel->composing);
    // No operator rows means the toggle stopped before building anything, and did not merely leave
    // its flags unset.
    EXPECT_EQ(rig.Rows(RadioPanel::kOperators), 0);
    GameStateFlags::SetPaused(false);
    rig.panel->ToggleComposer();
    EXPECT_TRUE(rig.panel->composerToggle);
    EXPECT_TRUE(rig.panel->composing);
    EXPECT_EQ(rig.Rows(RadioPanel::kOperators), 1);
    rig.panel->ToggleComposer();
    EXPECT_FALSE(rig.panel->composing);
}

TEST(RadioPanelCompose, LayoutBShowsTheColumnRebuiltLast) {
    ComposeRig rig(true);
    rig.Operator("Alpha", Menu());
    // Lists the indices of all active column objects. Comparing the whole list checks both that
    // the expected column is shown and that the other three are hidden.
    auto active = [&rig] {
        std::vector<int> on;
        for (int c = 0; c < 4; ++c) {
            if (rig.columns[static_cast<std::size_t>(c)]->activeSelf()) on.push_back(c);
        }
        return on;
    };
    rig.panel->OpenComposer();
    EXPECT_EQ(active(), std::vector<int>{RadioPanel::kOperators});
    rig.panel->SelectByNumber(1);
    EXPECT_EQ(active(), std::vector<int>{RadioPanel::kEntries});
    rig.panel->SelectByNumber(1);
    EXPECT_EQ(active(), std::vector<int>{RadioPanel::kOrders});
    rig.panel->SelectByNumber(1);
    EXPECT_EQ(active(), std::vector<int>{RadioPanel::kSlots});
    EXPECT_EQ(rig.panel->header, "ALPHA > MOVE > TO SQUARE > ");
    // Two steps back from step 3 leave Alpha selected at step 1, so key 3 is read as the third
    // entry, Quiet.
    rig.panel->StepBack();
    rig.panel->StepBack();
    rig.panel->SelectByNumber(3);  // its order selects itself and has no slots
    // The slot column is the last one rebuilt even though it has no rows to show, so layout B ends
    // on an empty column and not on the orders.
    EXPECT_EQ(active(), std::vector<int>{RadioPanel::kSlots});
    EXPECT_EQ(rig.Rows(RadioPanel::kSlots), 0);
}

TEST(RadioPanelCompose, RowListsHoldOnlyLiveRows) {
    ComposeRig rig;
    rig.Operator("Alpha", Menu());
    rig.panel->OpenComposer();
    // The keys go to step 3, back to 2, forward to 3 again and then back to 1. The slot column is
    // thus built and dropped twice and the order column once. What should remain is the operator
    // row and the three entry rows.
    for (int k : {1, 1, 1}) rig.panel->SelectByNumber(k);
    rig.panel->StepBack();
    rig.panel->SelectByNumber(1);
    rig.panel->StepBack();
    rig.panel->StepBack();
    // Destroyed objects need a frame to go away. Only after that would a row left behind in one of
    // the lists show up as an empty handle in the checks below.
    rig.radio.Run(0.1f);  // the destroyed rows are gone
    for (const auto& r : rig.panel->operatorRows) EXPECT_TRUE(r);
    for (const auto& r : rig.panel->entryRows) EXPECT_TRUE(r);
    for (const auto& r : rig.panel->orderRows) EXPECT_TRUE(r);
    for (const auto& r : rig.panel->slotRows) EXPECT_TRUE(r);
    EXPECT_EQ(rig.panel->entryRows.size(), 3u);
    // The list and the objects under the column must agree. A list that was cleared without
    // destroying its rows, or the reverse, would pass one count and fail the other.
    EXPECT_EQ(static_cast<int>(rig.panel->entryRows.size()), rig.Rows(RadioPanel::kEntries));
    EXPECT_TRUE(rig.panel->orderRows.empty());
}

TEST(RadioPanelCompose, NumberKeysSelectRowsOfTheCurrentColumn) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        bool composing;
        int step;
        int numberSelections;
        int selectionChanges;
    };
    // The counts follow from three rules. A key that selects a row gives one number selection and
    // two changes, a key without a row gives only one change, and a key at step 3 gives one of
    // each whether or not a slot has that number. So keys 1, 1, 1, 2, 5 give 3 + 2 = 5 number
    // selections and 3 * 2 + 2 = 8 changes. With the composer closed nothing is counted.
    const Case cases[] = {
        {"closed composer", {1}, false, 0, 0, 0},
        {"operator", {1}, true, 1, 1, 2},
        {"no such row", {7}, true, 0, 0, 1},
        {"zero", {0}, true, 0, 0, 1},
        {"entry then order", {1, 1, 2}, true, 2, 3, 6},
        // Key 2 is the speed slot's: a number selection; key 5 has no slot row: still one.
        {"slot keys", {1, 1, 1, 2, 5}, true, 3, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComposeRig rig;
        rig.Operator("Alpha", Menu());
        // The closed case still builds the operator column, so a row numbered 1 exists and the key
        // is ignored because the composer is closed, not because the row is missing.
        if (c.composing) rig.panel->OpenComposer();
        else rig.panel->RebuildOperatorColumn();
        // The listeners are added after the composer opens, so any notifications from opening it
        // are not in the counts.
        int numbers = 0, changes = 0;
        rig.panel->numberSelection.AddListener([&numbers] { ++numbers; });
        rig.panel->selectionChanged.AddListener([&changes] { ++changes; });
        for (int k : c.keys) rig.panel->SelectByNumber(k);
        EXPECT_EQ(rig.panel->step, c.step);
        EXPECT_EQ(numbers, c.numberSelections);
        EXPECT_EQ(changes, c.selectionChanges);
    }
}

TEST(RadioPanelCompose, APresetStoredAtStepTwoIsRecalledAtStepZero) {
    ComposeRig rig;
    RadioOperator* alpha = rig.Operator("Alpha", Menu());
    RadioOperator* bravo = rig.Operator("Bravo", Menu());
    rig.panel->OpenComposer();
    for (int k : {2, 1, 2}) rig.panel->SelectByNumber(k);  // Bravo > Move > Stop
    rig.panel->EnablePresetMode();
    // Stop has no slots, so the panel is at step 2. In preset mode a number key here stores the
    // current selection under that number and does not select a row.
    rig.panel->SelectByNumber(3);
    rig.panel->SelectByNumber(6);  // out of range: nothing stored
    ASSERT_TRUE(rig.panel->presets[3]);
    // The text gives operator, entry and order, counted from 1: Bravo is 2, Move is 1 and Stop is
    // 2.
    EXPECT_EQ(rig.panel->presets[3]->ToString(), "2/1/2");
    // The live selection is changed directly to show that the preset holds its own copy. With a
    // shared object this write would change the stored order too.
    rig.panel->currentSelection.orderIndex = 1;
    EXPECT_EQ(rig.panel->presets[3]->ToString(), "2/1/2") << "later choices leave the stored preset";

    // Preset mode stays on. With the selection reset to step 0, the same number keys now recall
    // presets and no longer store them.
    rig.panel->ResetSelection();
    rig.panel->RebuildOperatorColumn();
    rig.panel->SelectByNumber(4);  // empty slot
    EXPECT_EQ(RadioPanel::GetSelectedOperator(), nullptr);
    rig.panel->SelectByNumber(3);
    // Sent at once (no composer here, so it waits in the queue), and the selection is reset.
    ASSERT_EQ(RadioNet::Get().sendQueue.size(), 1u);
    // The preset keeps positions, so recalling it looks up row 2 again and must reach Bravo,
    // although both operators have the same menu.
    EXPECT_EQ(RadioNet::Get().sendQueue[0]->addressee.get(), bravo);
    ASSERT_TRUE(RadioNet::Get().sendQueue[0]->order);
    EXPECT_EQ(RadioNet::Get().sendQueue[0]->order->name->GetText(), "Stop");
    EXPECT_EQ(RadioPanel::GetSelectedOperator(), nullptr);
    ASSERT_TRUE(rig.panel->lastRecalledPreset);
    EXPECT_EQ(rig.panel->lastRecalledPreset->ToString(), "2/1/2");

    // Key 0 is a preset slot too (-1 is none), and an order recalled with a grid slot goes out
    // with the square its row filled as the slot column was built.
    rig.panel->DisablePresetMode();
    // Preset mode has to be off here, otherwise the keys at step 0 would recall presets and not
    // choose Alpha, Move and To square.
    rig.panel->OpenComposer();
    for (int k : {1, 1, 1}) rig.panel->SelectByNumber(k);  // Alpha > Move > To square
    rig.panel->EnablePresetMode();
    // Key -1 must store nothing and 0 must store, so a "no key" test in the panel has to compare
    // with -1 and not treat 0 as empty.
    rig.panel->SelectByNumber(-1);
    rig.panel->SelectByNumber(0);
    ASSERT_TRUE(rig.panel->presets[0]);
    EXPECT_EQ(rig.panel->presets[0]->ToString(), "1/1/1");
    // Bravo's order from the first half is still queued. Clearing it makes the count of one below
    // refer only to the order recalled next.
    rig.panel->CloseRadio();  // the queue is cleared
    rig.panel->RebuildOperatorColumn();
    rig.panel->SelectByNumber(0);
    ASSERT_EQ(RadioNet::Get().sendQueue.size(), 1u);
    const auto& sent = *RadioNet::Get().sendQueue[0];
    EXPECT_EQ(sent.addressee.get(), alpha);
    ASSERT_TRUE(sent.order);
    EXPECT_EQ(sent.order->name->GetText(), "To square");
    // To square lists its grid slot first, so the first sent slot should be the grid one, filled
    // without any input from the player.
    ASSERT_FALSE(sent.slots.empty());
    EXPECT_EQ(sent.slots[0]->label, "grid");
}

// Operator rows: a row greys while its operator is the selected one (an unbound row while none
// is), its number shows up to the limit inclusive, and an unbound row selects nothing.
TEST(UnitListEntryTest, RowsGreyWithTheSelectionAndNumberUpToTheLimit) {
    ComposeRig rig;
    rig.Operator("Alpha", Menu());
    RadioOperator* bravo = rig.Operator("Bravo", Menu());
    rig.panel->OpenComposer();
    ASSERT_EQ(rig.panel->operatorRows.size(), 2u);
    UnitListEntry& alphaRow = *rig.panel->operatorRows[0];
    UnitListEntry& bravoRow = *rig.panel->operatorRows[1];
    // This row is outside the panel's own list and is bound to no operator, which covers the null
    // case beside the two real rows.
    auto& unbound = GameObject::Create("Loose").AddComponent<UnitListEntry>();
    unbound.nameText = &GameObject::Create("Loose name").AddComponent<engine::ui::Text>();
    unbound.Bind(nullptr, 3, 5);
    // The selected colour is tested first, so equal colours would be reported as 'S' in all cases.
    // The assertion that the two colours differ guards against that. A '?' means the text has
    // neither colour.
    const auto paint = [](const UnitListEntry& e, const engine::ui::Text& t) {
        return t.color == e.selectedColour ? 'S' : t.color == e.normalColour ? 'N' : '?';
    };
    // Runs one engine step so the rows can repaint, then gives one letter per text: Alpha's name
    // and number, Bravo's name and number, then the unbound name.
    const auto colours = [&] {
        rig.radio.units.engine.Step();
        return std::string{paint(alphaRow, *alphaRow.nameText), paint(alphaRow, *alphaRow.indexText),
                           paint(bravoRow, *bravoRow.nameText), paint(bravoRow, *bravoRow.indexText),
                           paint(unbound, *unbound.nameText)};
    };
    ASSERT_NE(alphaRow.selectedColour, alphaRow.normalColour);
    // With nothing selected, the unbound row's null operator equals the null selection, so it
    // alone is grey.
    EXPECT_EQ(colours(), "NNNNS");
    rig.panel->SelectByNumber(2);
    EXPECT_EQ(colours(), "NNSSN");
    // Clicking the unbound row must not replace Bravo with a null selection.
    unbound.Select(false);
    EXPECT_EQ(RadioPanel::GetSelectedOperator(), bravo);

    // The callsign in capitals; the number up to the limit, inclusive; above it the number text
    // keeps what it had.
    auto& row = GameObject::Create("Row").AddComponent<UnitListEntry>();
    row.nameText = &GameObject::Create("Name").AddComponent<engine::ui::Text>();
    row.indexText = &GameObject::Create("Number").AddComponent<engine::ui::Text>();
    // The marker makes an untouched number text distinguishable from one that was cleared.
    row.indexText->text = "#";
    // The arguments are operator, number and limit. Number 6 is above the limit of 5, so the
    // marker stays, while 5 with limit 5 replaces it.
    row.Bind(bravo, 6, 5);
    EXPECT_EQ(row.nameText->text, "BRAVO");
    EXPECT_EQ(row.indexText->text, "#");
    row.Bind(bravo, 5, 5);
    EXPECT_EQ(row.indexText->text, "5");
}

TEST(RadioPanelCompose, TheIndicatorsFollowTheOrderTheAnswerAndTheRadio) {
    ComposeRig rig;
    rig.Operator("Alpha", Menu());
    GameObject& sendButton = GameObject::Create("Send");
    GameObject& radioOn = GameObject::Create("Radio on");
    // Starts switched off, so finding it active after a frame proves that the indicator turned it
    // on.
    radioOn.SetActive(false);
    // The indicators sit on an object of their own, so switching a target off does not switch off
    // the component that must turn it on again.
    GameObject& indicators = GameObject::Create("Indicators");
    indicators.AddComponent<ShowWhileSendable>().target = &sendButton;
    indicators.AddComponent<ShowWhileRadioOpen>().target = &radioOn;
    rig.radio.Run(0.05f);
    EXPECT_FALSE(sendButton.activeSelf());
    EXPECT_TRUE(radioOn.activeSelf());
    rig.panel->OpenComposer();
    // Move > Stop has no slots, so the order is complete and can be sent as soon as it is chosen.
    for (int k : {1, 1, 2}) rig.panel->SelectByNumber(k);
    rig.radio.Run(0.05f);
    EXPECT_TRUE(sendButton.activeSelf());
    rig.panel->ResetAll();
    rig.radio.Run(0.05f);
    EXPECT_FALSE(sendButton.activeSelf());
    EXPECT_FALSE(radioOn.activeSelf());
    // A dialogue's answer picked is sent with the same button.
    DialogueOption& answer = GameObject::Create("Answer").AddComponent<DialogueOption>();
    // The panel was just reset and no order is selected, so the pending answer alone must bring
    // the button back, even with the radio indicator off.
    RadioPanel::SetPendingDialog(&answer);
    rig.radio.Run(0.05f);
    EXPECT_TRUE(sendButton.activeSelf());
    // The pending answer is set through a static call, so it is taken back here, which also checks
    // that the button goes away with it.
    RadioPanel::SetPendingDialog(nullptr);
    rig.radio.Run(0.05f);
    EXPECT_FALSE(sendButton.activeSelf());
}

// ---- Word slot rows ----

// Slot rows made from the shipped prefab under one parent, inside a composing rig.
struct SlotRig : ComposeRig {
    GameObject& parent = GameObject::Create("Slots");

    // Builds one row the way the tests need it. The slot must be set before the number and the
    // pickers are shown, since both read from it. The row gets a clone, so its edits do not reach
    // the asset passed in, and cloning also registers the slot's words in the table for its type.
    // The returned row belongs to the scene.
    WordSlotRow& Row(const std::shared_ptr<RadioOrder>& asset) {
        GameObject* row = engine::InstantiatePrefab("radio/slot_row", &parent.transform());
        auto* r = row->GetComponent<WordSlotRow>();
        r->slot = asset->Clone();
        r->ShowHotkeyNumber();
        r->Show();
        return *r;
    }
};

TEST(WordSlotRowTest, TheFilledSlotsGoByWeight) {
    struct Case {
        std::vector<int> listed;
        int added;
        std::vector<int> after;
    };
    // This is not a plain ascending sort. Adding 5 to 2, 5 puts it beside the equal weight, while
    // 6, heavier than both, goes to the front. Zero and negative weights are accepted into an
    // empty list.
    const Case cases[] = {
        {{2, 5}, 5, {2, 5, 5}},
        {{2, 5}, 6, {6, 2, 5}},
        {{}, 0, {0}},
        {{}, -3, {-3}},
    };
    for (const Case& c : cases) {
        SlotRig rig;
        // The listed slots are put in directly, without rows, so the starting order is exactly the
        // one in the case.
        for (int w : c.listed) {
            auto s = SpeedSlot();
            s->selectionWeight = w;
            rig.panel->filledSlots.push_back(s);
        }
        auto slot = SpeedSlot();
        slot->selectionWeight = c.added;
        WordSlotRow& row = rig.Row(slot);  // the picker's first report selects the row
        row.Select();                      // once only
        std::vector<int> weights;
        for (const auto& s : rig.panel->filledSlots) weights.push_back(s->selectionWeight);
        EXPECT_EQ(weights, c.after) << "adding " << c.added;
    }
}

TEST(WordSlotRowTest, AGridSquareAndAMapPointExcludeEachOther) {
    SlotRig rig;
    WordSlotRow& grid = rig.Row(GridSlot());
    WordSlotRow& point = rig.Row(PointSlot());
    // The point row starts at the registry's current point, which deselects the grid row.
    EXPECT_EQ(rig.Filled(), (std::vector<std::string>{"point"}));
    // A map point's two key numbers are stored in param6 and param7, so the starting point here is
    // (2, 1).
    EXPECT_EQ(point.slot->param6, 2);
    EXPECT_EQ(point.slot->param7, 1);
    // Editing the grid selects its row again, which must remove the point from the filled slots so
    // that an order does not carry two places.
    grid.SetGridColumn(110);
    EXPECT_EQ(rig.Filled(), (std::vector<std::string>{"grid"}));
    // The picker's own flag has to be cleared as well, because a selected picker steps to the next
    // word before it reports and an unselected one reports the word it already has.
    EXPECT_FALSE(point.pickerType6->isSelected);
    point.ChooseMapPoint(MapPointKey(3, 1));
    EXPECT_EQ(rig.Filled(), (std::vector<std::string>{"point"}));
    EXPECT_EQ(point.slot->param6, 3);
    EXPECT_TRUE(point.pickerType6->isSelected);
}

TEST(WordSlotRowTest, ANewGridRowOffersTheLastNumbersElseTheMiddleOfTheMap) {
    SlotRig rig;
    WordSlotRow& first = rig.Row(GridSlot());
    EXPECT_EQ(first.slot->gridSquare.column, *MapGrid::CentreColumn());
    EXPECT_EQ(first.slot->gridSquare.row, *MapGrid::CentreRow());
    EXPECT_EQ(first.columnField->text(), std::to_string(*MapGrid::CentreColumn()));
    // Setting the numbers also remembers them in static members of WordSlotRow, and this is where
    // the second row gets its 103 and 117.
    first.SetGridColumn(103);
    first.SetGridRow(117);
    WordSlotRow& second = rig.Row(GridSlot());
    EXPECT_EQ(second.slot->gridSquare.column, 103);
    EXPECT_EQ(second.slot->gridSquare.row, 117);
    auto preset = GridSlot();
    // Row first, then column, so the row field shows 101 and the column field 102. The preset
    // takes priority over the remembered 103 and 117.
    preset->SetPresetSquare(GridSquare(101, 102));
    WordSlotRow& third = rig.Row(preset);
    EXPECT_EQ(third.rowField->text(), "101");
    EXPECT_EQ(third.columnField->text(), "102");
    EXPECT_EQ(*WordSlotRow::lastColumn, 103) << "a preset square is not remembered";
    // Clears the remembered numbers. The next row must then fall back to the middle of the map,
    // even though 103 was still remembered a moment ago.
    WordSlotRow::ForgetGridCell();
    WordSlotRow& fourth = rig.Row(GridSlot());
    EXPECT_EQ(fourth.slot->gridSquare.column, *MapGrid::CentreColumn());
}

TEST(WordSlotRowTest, SpokenDigitsFillColumnThenRowThreeDigitsEach) {
    struct Case {
        std::vector<int> spoken;
        int column, row;
        int entryStep;
    };
    // Spoken numbers are split into digits and three digits complete a field, leading zeros
    // included: 0, 4, 5 is a full column with the value 45. From 99 and 2147483647 only the first
    // 2 is used, giving 992, and the rest is dropped. entryStep does not simply name the field
    // being filled: it is 0 after 123456789 and 7, although the 7 went to the row. A row of -1
    // means it was not touched.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, 123, 456, 1},
        {{12, 3}, 123, -1, 0},
        {{0, 4, 5}, 45, -1, 1},
        // A long number word completes the field with its first three digits; the next goes on
        // to the row.
        {{123456789, 7}, 123, 7, 0},
        {{99, 2147483647}, 992, -1, 0},
    };
    for (const Case& c : cases) {
        SlotRig rig;
        // The point row is made first so that it is there to be deselected when the spoken digits
        // select the grid row.
        WordSlotRow& point = rig.Row(PointSlot());
        WordSlotRow& grid = rig.Row(GridSlot());
        // Taken before any digit is spoken, as the expected row for the cases that fill only the
        // column.
        const int middleRow = grid.slot->gridSquare.row;
        for (int d : c.spoken) EXPECT_TRUE(grid.ApplyNumber(d));
        EXPECT_EQ(grid.slot->gridSquare.column, c.column);
        EXPECT_EQ(grid.slot->gridSquare.row, c.row < 0 ? middleRow : c.row);
        EXPECT_EQ(grid.entryStep, c.entryStep);
        EXPECT_EQ(grid.columnField->text(), std::to_string(c.column));
        // Only the first case has six numbers and completes both fields. Its square is both stored
        // and remembered as spoken, and it displaces the map point.
        if (c.spoken.size() == 6) {
            EXPECT_EQ(*WordSlotRow::lastColumn, 123);
            EXPECT_EQ(*WordSlotRow::lastRow, 456);
            EXPECT_FALSE(point.pickerType6->isSelected);
            EXPECT_EQ(rig.Filled(), (std::vector<std::string>{"grid"}));
        }
    }
}

TEST(WordSlotRowTest, TypedNumbersAreClampedInsideTheMapCorners) {
    struct Case {
        const char* typed;
        int row;  // stored; -1: unchanged
    };
    // Numbers are kept strictly between the corner rows: with the bottom corners at 120, 999
    // becomes 119. Surrounding spaces and a plus sign are accepted, but anything left over after
    // the digits rejects the whole text. 99999999999 does not fit a 32-bit int and is rejected,
    // not clamped to 119.
    const Case cases[] = {{"999", 119}, {"50", 101}, {" 110 ", 110}, {"+105", 105}, {"abc", -1},
                          {"12x", -1}, {"", -1}, {"99999999999", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SlotRig rig;
        MapGrid::instance->cornerBottomLeft->row = 120;
        MapGrid::instance->cornerBottomRight->row = 120;
        WordSlotRow& grid = rig.Row(GridSlot());
        // 107 is not the result of any case, so an unchanged row cannot be mistaken for a parsed
        // or clamped one.
        grid.SetGridRow(107);
        grid.rowField->onEndEdit.Invoke(c.typed);  // the prefab's wiring
        EXPECT_EQ(grid.slot->gridSquare.row, c.row < 0 ? 107 : c.row);
    }
}

TEST(WordSlotRowTest, TheHotkeyStepsOnlyItsOwnSlotsPicker) {
    SlotRig rig;
    // The argument is the slot's hotkey number, which the picker also displays. Key 1 below
    // therefore belongs to another slot and must leave this one alone.
    WordSlotRow& speed = rig.Row(SpeedSlot(2));
    EXPECT_EQ(speed.slot->param2, 0);
    EXPECT_EQ(speed.pickerType2->numberText->text, "2");
    speed.PressHotkey(1);
    EXPECT_EQ(speed.slot->param2, 0);
    speed.PressHotkey(2);
    EXPECT_EQ(speed.slot->param2, 1);
    EXPECT_EQ(speed.pickerType2->wordText->text, "FAST");
    // Words are matched without regard to the capitals on display, and the parameter takes the
    // word's index in the table. An unknown word keeps the previous choice.
    speed.ApplyWord("slow");
    EXPECT_EQ(speed.slot->param2, 2);
    speed.ApplyWord("sideways");
    EXPECT_EQ(speed.slot->param2, 2);
}

// Each slot type's row shows its slot through the picker of that type, bound to the table of that
// type: the first word of the slot's own list, and the hotkey steps to its second word.
TEST(WordSlotRowTest, EachSlotTypeShowsAndStepsItsOwnWords) {
    using WordList = std::vector<VocabularyEntry> RadioOrder::*;
    struct Case {
        SlotType type;
        WordList words;
        int RadioOrder::*param;
        std::function<std::string(WordSlotRow&)> shown;
    };
    // The numbering of words and parameters parts after type 5. The map point uses param6 and
    // param7, so the word lists of types 7 and 8 store their index in param8 and param9.
    const Case cases[] = {
        {SlotType::Mode, &RadioOrder::wordsType1, &RadioOrder::param1, [](WordSlotRow& r) { return r.pickerType1->wordText->text; }},
        {SlotType::Speed, &RadioOrder::wordsType2, &RadioOrder::param2, [](WordSlotRow& r) { return r.pickerType2->wordText->text; }},
        {SlotType::FlightState, &RadioOrder::wordsType3, &RadioOrder::param3, [](WordSlotRow& r) { return r.pickerType3->wordText->text; }},
        {SlotType::Pickup, &RadioOrder::wordsType4, &RadioOrder::param4, [](WordSlotRow& r) { return r.pickerType4->wordText->text; }},
        {SlotType::Carry, &RadioOrder::wordsType5, &RadioOrder::param5, [](WordSlotRow& r) { return r.pickerType5->wordText->text; }},
        {SlotType::Hold, &RadioOrder::wordsType7, &RadioOrder::param8, [](WordSlotRow& r) { return r.pickerType7->wordText->text; }},
        {SlotType::Direction, &RadioOrder::wordsType8, &RadioOrder::param9, [](WordSlotRow& r) { return r.pickerType8->wordText->text; }},
    };
    for (const Case& c : cases) {
        const std::string t = std::to_string(static_cast<int>(c.type));
        SCOPED_TRACE("slot type " + t);
        SlotRig rig;
        // Every table is filled, each with words of its own, so that a picker reading another
        // type's table shows the wrong word.
        for (const Case& other : cases) {
            auto filler = std::make_shared<RadioOrder>();
            filler->slotType = other.type;
            const std::string o = std::to_string(static_cast<int>(other.type));
            (*filler).*other.words = Words({("w" + o + "a").c_str(), ("w" + o + "b").c_str(), ("w" + o + "c").c_str()});
            // The clone is discarded. It is made only because cloning registers the filler's words
            // as the table for its type.
            filler->Clone();
        }
        // This slot has no words of its own, so the row has to read the table registered by the
        // filler above. For slot type 2 the first word "w2a" is shown as "W2A", and one key press
        // moves to "W2B" and index 1.
        auto slot = std::make_shared<RadioOrder>();
        slot->slotType = c.type;
        slot->hotkeyNumber = 1;
        WordSlotRow& row = rig.Row(slot);
        EXPECT_EQ(c.shown(row), "W" + t + "A");
        row.PressHotkey(1);
        EXPECT_EQ(c.shown(row), "W" + t + "B");
        EXPECT_EQ((*row.slot).*c.param, 1);
    }
}

// ---- Word pickers ----

TEST(WordPickerTest, StepsWrapOrStopAtTheEndsOfTheTable) {
    // The pickers are tested without the radio rig and need only an engine to hold their objects.
    engine::Engine engine;
    auto mode = std::make_shared<RadioOrder>();
    mode->slotType = SlotType::Mode;
    mode->wordsType1 = Words({"free", "hold", "stay", "go"});
    mode->Clone();  // registers table 1
    struct Case {
        const char* step;
        int from;
        int to;
        bool reported;
    };
    // The table has indices 0 to 3. The plain steps wrap, from 3 to 0 and from 0 to 3, while the
    // clamped ones stay at the end they have reached. A clamped step that does not move must not
    // report, so listeners are not told of a change that did not happen.
    const Case fourWords[] = {
        {"next", 3, 0, true},     {"next clamped", 3, 3, false}, {"previous", 0, 3, true},
        {"previous clamped", 0, 0, false}, {"next", 1, 2, true},  {"previous clamped", 2, 1, true},
    };
    const Case noWords[] = {{"previous", 0, -1, true}, {"next", 0, 0, true}, {"next clamped", 0, 0, false}};
    // Takes the picker as auto so that the same steps run on both picker types. The index is set
    // directly, which sends no report, so the count covers only the step under test.
    auto run = [](auto& picker, const Case& c) {
        SCOPED_TRACE(c.step);
        picker.index = c.from;
        int reports = 0;
        const engine::ListenerId id = picker.valueChanged.AddListener([&reports](int) { ++reports; });
        const std::string s = c.step;
        if (s == "next") picker.NextWord();
        if (s == "next clamped") picker.NextWordClamped();
        if (s == "previous") picker.PreviousWord();
        if (s == "previous clamped") picker.PreviousWordClamped();
        // The listener refers to the local counter, so it must be removed before the lambda
        // returns. Left in place, it would write to a dead variable on the next case.
        picker.valueChanged.RemoveListener(id);
        EXPECT_EQ(picker.index, c.to);
        EXPECT_EQ(reports, c.reported ? 1 : 0);
    };
    GameObject& object = GameObject::Create("Picker");
    auto& four = object.AddComponent<WordPickerC>();
    four.wordText = &GameObject::Create("Word").AddComponent<engine::ui::Text>();
    four.previousWordText = &GameObject::Create("Previous").AddComponent<engine::ui::Text>();
    four.nextWordText = &GameObject::Create("Next").AddComponent<engine::ui::Text>();
    for (const Case& c : fourWords) run(four, c);
    four.index = 0;
    four.Refresh();
    // The neighbour texts do not wrap as the steps do: before the first word there is an empty
    // text and not "GO".
    EXPECT_EQ(four.previousWordText->text, "");
    EXPECT_EQ(four.nextWordText->text, "HOLD");
    // SetWord changes the displayed word but not the index, which is still 0. NextWord therefore
    // goes to 1 and not to 3.
    four.SetWord(2);
    EXPECT_EQ(four.wordText->text, "STAY");
    EXPECT_EQ(four.nextWordText->text, "HOLD") << "the neighbours stay those of the index";
    four.NextWord();
    EXPECT_EQ(four.index, 1);
    four.isSelected = false;
    int reported = -1;
    four.valueChanged.AddListener([&reported](int v) { reported = v; });
    four.Apply();
    EXPECT_EQ(reported, 1) << "an unselected picker reports its word";
    // The index is 1 from the call above, so a selected picker steps to 2 and then reports 2.
    four.isSelected = true;
    four.Apply();
    EXPECT_EQ(reported, 2) << "a selected one steps first";

    // No slot in this test registers words for this picker's type, so its table is empty. It also
    // has no text objects assigned, so stepping has to work without them.
    auto& none = GameObject::Create("Empty").AddComponent<WordPickerB>();
    for (const Case& c : noWords) run(none, c);
}

}  // namespace
}  // namespace game
