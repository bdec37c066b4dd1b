// The radio panel's composing half: the four columns and their two layouts, the selection
// cascade and its step, the header, the map click into a grid-square slot, the composer's open
// and close, and the number keys and presets.
#include <algorithm>

#include "comms/airwaves_hub.h"
#include "comms/dialogue_choice.h"
#include "comms/operator/order.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "mission/grid_square.h"
#include "mission/registered_unit.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"
#include "platform/io/text.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr const char* kHeaderSeparator = " > ";
constexpr const char* kReplyHeaderPrefix = "REPLY TO ";

// A missing name gives an empty part, so the header still gets its separator.
std::string UpperName(const std::shared_ptr<TextObject>& name) {
    return engine::Text::ToUpper(name ? name->GetText() : std::string());
}

}  // namespace

// ---- Static reads ----

RadioOperator* RadioPanel::GetSelectedOperator() { return instance ? instance->selectedOperator.get() : nullptr; }

std::shared_ptr<RadioGridData> RadioPanel::GetSelectedEntry() {
    return instance ? instance->selectedEntry : nullptr;
}

std::shared_ptr<Order> RadioPanel::GetSelectedOrder() { return instance ? instance->selectedOrder : nullptr; }

bool RadioPanel::HasSelectedOrder() { return instance && instance->selectedOrder; }

bool RadioPanel::HasSomethingToSend() { return instance && (instance->selectedOrder || instance->pendingDialog); }

// Points at the panel's own list, not a copy: every change of operator, entry or order clears it
// under the caller. Null without a panel.
std::vector<std::shared_ptr<RadioOrder>>* RadioPanel::GetFilledSlots() {
    return instance ? &instance->filledSlots : nullptr;
}

// The step says what the number keys choose next: 0 an operator, 1 an entry, 2 an order, 3 the
// words of the slots.
int RadioPanel::GetStep() { return instance ? instance->step : 0; }

engine::GameObject* RadioPanel::GetMainView() {
    if (!instance) return nullptr;
    return instance->layoutB ? instance->mainViewB.get() : instance->mainViewA.get();
}

void RadioPanel::RaiseSelectionChanged() {
    if (instance) instance->selectionChanged.Invoke();
}

// ---- Columns ----

engine::GameObject* RadioPanel::Container(Column column) const {
    return (layoutB ? containersB : containersA)[column].get();
}

// Returns null when the column or its row template is missing; the rebuilding methods then skip
// that row and go on.
engine::GameObject* RadioPanel::NewRow(Column column) {
    engine::GameObject* container = Container(column);
    const std::string& prefab = (layoutB ? rowTemplatesB : rowTemplatesA)[column];
    if (!container || prefab.empty()) return nullptr;
    engine::GameObject* row = engine::InstantiatePrefab(prefab, &container->transform());
    if (!row) return nullptr;
    row->transform().SetLocalPosition({0, 0, 0});
    row->transform().SetLocalRotation(engine::Quaternion::identity());
    return row;
}

void RadioPanel::ClearContainer(Column column) {
    engine::GameObject* container = Container(column);
    if (!container) return;
    engine::Transform& t = container->transform();
    // Destruction waits for the end of the frame, but a destroyed row leaves its column at once,
    // so child counts and the rows' sibling walks see live rows only.
    for (int i = t.childCount(); i-- > 0;) {
        // Counting down keeps the remaining indexes valid while each detach shortens the list.
        // Counting up over three rows would take the first and third and miss the second.
        engine::GameObject& child = t.GetChild(i).gameObject();
        child.transform().SetParent(nullptr, false);
        engine::Destroy(child);
    }
}

void RadioPanel::HideAllColumns() {
    for (const auto& c : containersB) {
        if (c) c->SetActive(false);
    }
    UpdateHeader();
}

// Layout A only fits the height of the rebuilt column. Layout B shows one column at a time, so the
// column rebuilt last is the one in view; hiding covers this column too, so it must be switched on
// afterwards.
void RadioPanel::AfterRebuild(Column column) {
    engine::GameObject* container = Container(column);
    if (!layoutB) {
        FitHeightToChildren(container);
        return;
    }
    HideAllColumns();
    if (container) container->SetActive(true);
}

// Lists the side's units that are in play but carry no operator. These rows are not added to
// operatorRows, so number keys and presets do not reach them.
void RadioPanel::AddNoRadioRows() {
    engine::GameObject* container = Container(kOperators);
    if (!container || noRadioRow.empty()) return;
    for (const engine::Ref<RegisteredUnit>& unit : SceneRegistry::Units()) {
        if (!unit || unit->IsOutOfPlay() || !unit->StatsUnitId() || unit->StatsSide() != side) continue;
        if (unit->GetComponent<RadioOperator>()) continue;
        engine::GameObject* row = engine::InstantiatePrefab(noRadioRow, &container->transform());
        // The same template serves every unit here, so one failure ends the loop.
        if (!row) return;
        row->transform().SetLocalPosition({0, 0, 0});
        row->transform().SetLocalRotation(engine::Quaternion::identity());
        if (auto* text = row->GetComponentInChildren<engine::ui::Text>(true)) {
            text->text = engine::Text::ToUpper(unit->gameObject().name()) + " - NO RADIO";
        }
    }
}

void RadioPanel::RebuildOperatorColumn() {
    ClearContainer(kOperators);
    operatorRows.clear();
    int number = 0;
    // A copy: binding a row reads the roster, which an operator's registration may change.
    const std::vector<engine::Ref<RadioOperator>> roster = AirwavesHub::GetRoster();
    for (const auto& op : roster) {
        ++number;
        engine::GameObject* row = NewRow(kOperators);
        if (!row) continue;
        if (auto* entry = row->GetComponent<UnitListEntry>()) {
            entry->Bind(op.get(), number, numberedRows);
            operatorRows.emplace_back(entry);
        }
    }
    AddNoRadioRows();
    AfterRebuild(kOperators);
}

void RadioPanel::AddEntryRow(const std::shared_ptr<RadioGridData>& entry, int number) {
    engine::GameObject* row = NewRow(kEntries);
    if (!row) return;
    if (auto* item = row->GetComponent<PanelListItem>()) {
        item->Bind(entry, number, numberedRows);
        entryRows.emplace_back(item);
    }
}

void RadioPanel::RebuildEntryColumn() {
    ClearContainer(kEntries);
    entryRows.clear();
    // Returns before AfterRebuild, so in layout B the column shown until now stays in view. The
    // order and slot columns do the same, which lets the cascade rebuild all three and end on the
    // deepest one that has a selection above it.
    if (!selectedOperator) return;
    int number = 0;
    const std::vector<std::shared_ptr<RadioGridData>> menu = selectedOperator->GetOrderMenu();
    for (const auto& entry : menu) AddEntryRow(entry, ++number);
    // The extra entry takes the number after the menu: with four menu entries it is row 5.
    if (extraEntrySetting && extraEntrySetting->GetBool()) AddEntryRow(extraEntry, ++number);
    AfterRebuild(kEntries);
}

void RadioPanel::RebuildOrderColumn() {
    ClearContainer(kOrders);
    orderRows.clear();
    if (!selectedEntry) return;
    // Held: a click below may rebuild the columns and replace the selection.
    const std::shared_ptr<RadioGridData> entry = selectedEntry;
    int number = 0;
    for (const auto& order : entry->orders) {
        ++number;
        engine::GameObject* row = NewRow(kOrders);
        if (!row) continue;
        auto* item = row->GetComponent<RadioPanelEntry>();
        if (!item) continue;
        item->Bind(order, number, numberedRows);
        orderRows.emplace_back(item);
        // Runs while the column is still being built, so orderRows holds the rows only up to this
        // one.
        if (order && order->autoSelect) item->Click(true);
    }
    // Comes after any automatic click, so layout B is back on the orders here; SetSelectedEntry
    // rebuilds the slot column next and brings that into view if an order was selected.
    AfterRebuild(kOrders);
}

void RadioPanel::RebuildSlotColumn() {
    ClearContainer(kSlots);
    slotRows.clear();
    if (!selectedOrder) return;
    // Held for the same reason as the entry above: the selection may change while the rows are
    // being set up.
    const std::shared_ptr<Order> order = selectedOrder;
    for (const auto& slot : order->wordSlots) {
        engine::GameObject* row = NewRow(kSlots);
        if (!row) continue;
        auto* slotRow = row->GetComponent<WordSlotRow>();
        if (!slotRow || !slot) continue;
        // Each row works on its own clone, so the player's choices do not change the order, which
        // menu entries share.
        slotRow->slot = slot->Clone();
        slotRow->ShowHotkeyNumber();
        slotRow->Show();
        slotRows.emplace_back(slotRow);
    }
    // Callers that set the step after this rebuild, such as SetSelectedEntry, override the 3.
    if (!order->wordSlots.empty()) step = 3;
    AfterRebuild(kSlots);
}

// ---- Selection cascade ----

void RadioPanel::SelectOperatorIndex(RadioOperator* radioOperator, int index, bool silent) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    // The index is recorded next to the object because presets store row numbers, not operators or
    // orders.
    panel.currentSelection.operatorIndex = index;
    panel.SetSelectedOperator(radioOperator);
    // Listeners see the new operator here with nothing chosen below it. The clearing that follows
    // drops any entry or order they select in response.
    if (!silent) panel.selectionChanged.Invoke();
    panel.ClearBelowOperator();
}

void RadioPanel::SetSelectedOperator(RadioOperator* radioOperator) {
    selectedOperator = radioOperator;
    SetSelectedEntry(nullptr);
    SetSelectedOrder(nullptr);
    filledSlots.clear();
    RebuildEntryColumn();
    RebuildOrderColumn();
    RebuildSlotColumn();
    // Must come last, since SetSelectedEntry above leaves the step at 2.
    step = 1;
}

// Keeps the operator and drops everything chosen under it. It serves both a fresh operator
// selection and a step back from the orders to the entries.
void RadioPanel::ClearBelowOperator() {
    SetSelectedEntry(nullptr);
    SetSelectedOrder(nullptr);
    filledSlots.clear();
    RebuildEntryColumn();
    RebuildOrderColumn();
    RebuildSlotColumn();
    step = 1;
    orderRows.clear();
    slotRows.clear();
}

void RadioPanel::SelectEntryIndex(const std::shared_ptr<RadioGridData>& entry, int index, bool silent) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    panel.currentSelection.entryIndex = index;
    panel.SetSelectedEntry(entry);
    if (!silent) panel.selectionChanged.Invoke();
}

void RadioPanel::SetSelectedEntry(const std::shared_ptr<RadioGridData>& entry) {
    selectedEntry = entry;
    // The old order goes before the order column is rebuilt, so that an order the rebuild selects
    // automatically survives.
    SetSelectedOrder(nullptr);
    filledSlots.clear();
    RebuildOrderColumn();
    // An auto-selected order has already built its slot rows, and they filled their slots; the
    // rows are built again here, so their first slots go, or a slot would be sent twice.
    filledSlots.clear();
    RebuildSlotColumn();
    step = 2;
}

void RadioPanel::SelectOrderIndex(const std::shared_ptr<Order>& order, int index, bool silent) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    panel.currentSelection.orderIndex = index;
    panel.SetSelectedOrder(order);
    if (!silent) panel.selectionChanged.Invoke();
}

void RadioPanel::SetSelectedOrder(const std::shared_ptr<Order>& order) {
    // With a null order only the selection and the filled slots are cleared; emptying the slot
    // column is left to the callers, which rebuild it themselves.
    selectedOrder = order;
    filledSlots.clear();
    // An order without slots leaves the slot column as it is.
    if (order && !order->wordSlots.empty()) RebuildSlotColumn();
}

// Clears the selection and the columns below the operators. operatorRows stays as it is, so at
// step 0 the number keys still find the operator rows.
void RadioPanel::ResetSelection() {
    SetSelectedOperator(nullptr);
    SetSelectedEntry(nullptr);
    SetSelectedOrder(nullptr);
    filledSlots.clear();
    RebuildEntryColumn();
    RebuildOrderColumn();
    RebuildSlotColumn();
    step = 0;
    pendingDialog = nullptr;
    entryRows.clear();
    orderRows.clear();
    slotRows.clear();
    // The breadcrumb follows the selection: after a Send it no longer names the sent order.
    if (instance.get() == this) UpdateHeader();
}

void RadioPanel::BackToEntryStep() {
    SetSelectedOrder(nullptr);
    filledSlots.clear();
    RebuildOrderColumn();
    // Cleared a second time for the reason given in SetSelectedEntry: an automatic selection
    // during the rebuild fills slots that the next rebuild fills again.
    filledSlots.clear();
    RebuildSlotColumn();
    step = 2;
    slotRows.clear();
}

// Keeps the order but rebuilds its rows from new clones, so the word choices start over. The list
// is emptied first because the new rows fill it again.
void RadioPanel::BackToOrderStep() {
    filledSlots.clear();
    RebuildSlotColumn();
    step = 3;
}

void RadioPanel::StepBack() {
    // From step 3 this gives 2 and drops the order, from 2 it gives 1 and drops the entry. At 0 it
    // stays at 0 and resets again.
    step = std::max(step - 1, 0);
    switch (step) {
        case 0:
            ResetSelection();
            // ResetSelection does not rebuild the operators; this lists the current roster and, in
            // layout B, brings that column into view.
            RebuildOperatorColumn();
            break;
        case 1: ClearBelowOperator(); break;
        case 2: BackToEntryStep(); break;
        default: BackToOrderStep(); break;
    }
}

// Only forgets: unlike ResetSelection it rebuilds no column, so the row objects stay in their
// containers, and it leaves pendingDialog alone.
void RadioPanel::ForgetSelection() {
    selectedOperator = nullptr;
    selectedEntry = nullptr;
    selectedOrder = nullptr;
    filledSlots.clear();
    operatorRows.clear();
    entryRows.clear();
    orderRows.clear();
    slotRows.clear();
    step = 0;
    // UpdateHeader works on the instance rather than on this object and logs an error when there
    // is none, so a panel that is not the instance must not call it.
    if (instance.get() == this) UpdateHeader();
}

void RadioPanel::ResetAll() {
    ForgetSelection();
    optionRows.clear();
    RadioNet::Get().Clear();
    // Set directly, so this method does not raise the closing events that CloseRadio raises.
    radioOpen = false;
    pendingDialog = nullptr;
}

void RadioPanel::AbortDialog() {
    engine::Debug::Log("Radio panel: the dialogue is aborted and the selection cleared");
    ForgetSelection();
    AirwavesHub::CloseCurrentDialog();
}

// ---- Header, slot rows, grid square ----

void RadioPanel::UpdateHeader() {
    if (!instance) {
        engine::Debug::LogError("RadioPanel::UpdateHeader: there is no radio panel");
        return;
    }
    RadioPanel& panel = *instance;
    std::string text;
    if (IsOptionViewOpen()) {
        // The answers replace the columns: the header says whom they answer, not an old order.
        if (panel.dialogueSpeaker) text = kReplyHeaderPrefix + engine::Text::ToUpper(panel.dialogueSpeaker->GetCallsign());
        panel.header = text;
        if (panel.headerText) panel.headerText->text = text;
        return;
    }
    // Callsign Alpha, entry Movement and order Stop give "ALPHA > MOVEMENT > STOP". Once a slot is
    // filled the text ends in a further separator; the slot words themselves are not added here.
    if (panel.selectedOperator) text += engine::Text::ToUpper(panel.selectedOperator->GetCallsign());
    if (panel.selectedEntry) text += kHeaderSeparator + UpperName(panel.selectedEntry->name);
    if (panel.selectedOrder) text += kHeaderSeparator + UpperName(panel.selectedOrder->name);
    if (!panel.filledSlots.empty()) text += kHeaderSeparator;
    panel.header = text;
    if (panel.headerText) panel.headerText->text = text;
}

void RadioPanel::RefreshSlotRows() {
    if (!instance) return;
    engine::GameObject* container = instance->Container(kSlots);
    if (!container) return;
    // Walks the column's children rather than slotRows, so it also reaches rows that the list no
    // longer holds.
    for (WordSlotRow* row : container->GetComponentsInChildren<WordSlotRow>()) row->Show();
}

// Writes to the first grid-square row only, so with two such rows a second map click replaces the
// first square. Without one nothing happens and no clip plays.
void RadioPanel::WriteGridSquare(const GridSquare& square) {
    for (const auto& row : slotRows) {
        if (!row || !row->slot || row->slot->slotType != SlotType::GridSquare) continue;
        row->SetGridRow(square.row);
        row->SetGridColumn(square.column);
        AudioManager::PlayRandomRadioClip();
        return;
    }
}

// ---- Composer ----

void RadioPanel::ToggleComposer() {
    // Returns before the toggle flips, so a press while the game is blocked does not count and the
    // next one acts as this one would have.
    if (GameStateFlags::IsAnyBlocking()) return;
    const bool wasOn = composerToggle;
    composerToggle = !composerToggle;
    if (wasOn) {
        FinishComposer();
    } else {
        // Set before BeginComposing, so that listeners of composerOpened already find the composer
        // open.
        composing = true;
        BeginComposing();
    }
}

// Opens without testing the blocking flags that stop ToggleComposer.
void RadioPanel::OpenComposer() {
    composing = true;
    BeginComposing();
}

void RadioPanel::BeginComposing() {
    if (!radioOpen) OpenRadio();
    composerOpened.Invoke();
    RebuildOperatorColumn();
    if (phraseText) phraseText->text.clear();
    // Only the recorded row numbers start afresh here; the selected operator, entry and order are
    // not touched.
    currentSelection = RadioSelection{};
}

// Closing the composer is what sends the order. The composing flag drops first, so Send and the
// listeners of composerClosed see it closed, and pending options are shown last of all.
void RadioPanel::FinishComposer() {
    composing = false;
    Send();
    composerClosed.Invoke();
    if (!radioOpen) radioStillOff.Invoke();
    if (optionsPending) ShowPendingOptions();
}

void RadioPanel::CloseRadio() {
    // Both events go out before the reset, so their listeners can still read the old selection.
    radioClosed.Invoke();
    composerClosed.Invoke();
    RadioNet::Get().Clear();
    ResetSelection();
}

// ---- Number keys and presets ----

template <class T>
T* RadioPanel::RowAt(const std::vector<engine::Ref<T>>& rows, int n) {
    // Row numbers start at 1: with two rows, 1 and 2 give a row, while 0 and 3 give null.
    if (n < 1 || n > static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(n - 1)].get();
}

void RadioPanel::SelectByNumber(int n) {
    if (!presetMode && !composing) return;
    // An open option view takes the key first, then preset mode; only after these does the
    // composer's step decide.
    if (IsOptionViewOpen()) {
        if (RadioListEntry* row = RowAt(optionRows, n)) {
            row->Click(false);
            numberSelection.Invoke();
        }
    } else if (presetMode) {
        // Past step 1 an entry has been chosen, so there is something to store and the key saves
        // it; at step 0 or 1 the same key recalls.
        if (step > 1) StorePreset(n);
        else RecallPreset(n);
    } else {
        switch (step) {
            case 0:
                if (UnitListEntry* row = RowAt(operatorRows, n)) {
                    row->Select(false);
                    numberSelection.Invoke();
                }
                break;
            case 1:
                if (PanelListItem* row = RowAt(entryRows, n)) {
                    row->Select(false);
                    numberSelection.Invoke();
                }
                break;
            case 2:
                if (RadioPanelEntry* row = RowAt(orderRows, n)) {
                    row->Click(false);
                    numberSelection.Invoke();
                }
                break;
            default: {
                if (!slotRows.empty()) numberSelection.Invoke();
                // A copy: a picker's report may change the rows' list.
                const std::vector<engine::Ref<WordSlotRow>> rows = slotRows;
                for (const auto& row : rows) {
                    // Every slot row gets the key and decides for itself whether it applies.
                    if (row) row->PressHotkey(n);
                }
                break;
            }
        }
    }
    // Raised even when no row had the number, and again after a row that raised it itself, so
    // listeners must bear repeats.
    selectionChanged.Invoke();
}

void RadioPanel::StorePreset(int n) {
    // Presets are indexed by n itself, so 0 is valid here, unlike in RowAt.
    if (n < 0 || n >= static_cast<int>(presets.size())) return;
    // A value: later choices change the current selection, not the stored preset.
    presets[static_cast<std::size_t>(n)] = currentSelection;
}

void RadioPanel::RecallPreset(int n) {
    if (n < 0 || n >= static_cast<int>(presets.size()) || !presets[static_cast<std::size_t>(n)]) return;
    // A copy, because the selections below overwrite currentSelection and their listeners may
    // store presets.
    const RadioSelection preset = *presets[static_cast<std::size_t>(n)];
    lastRecalledPreset = preset;
    // Each selection rebuilds the next column before its row is looked up.
    if (UnitListEntry* row = RowAt(operatorRows, preset.operatorIndex)) {
        row->Select(false);
        numberSelection.Invoke();
    }
    if (PanelListItem* row = RowAt(entryRows, preset.entryIndex)) {
        row->Select(false);
        numberSelection.Invoke();
    }
    if (RadioPanelEntry* row = RowAt(orderRows, preset.orderIndex)) {
        row->Click(false);
        numberSelection.Invoke();
    }
    // Recalling also sends. The preset replays only the operator, entry and order rows; the slots
    // go out as their newly built rows filled them.
    Send();
}

}  // namespace game
