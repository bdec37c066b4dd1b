/*
 * Turns what the player picks, types, says or presses into values of the row's own slot, and keeps
 * the panel's filled-slot list in step. Show prepares the control, and the setters then write the
 * slot and end in Select, which paints the row and lists the slot. Spoken digits take another
 * path: TypeDigit builds a number in the slot's square and AdvanceGridField moves between column
 * and row. The remembered grid numbers are static, so one row's entry becomes the next row's
 * starting square. Nearly every entry point does nothing without a slot.
 */
#include "comms/panel/word_slot_row.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "comms/radio_panel.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "platform/core/mathf.h"
#include "platform/io/text.h"

namespace game {
namespace {

// An integer as the runtime's integer parse reads it: blanks around, an optional sign, digits,
// and a value that fits; anything else is none.
std::optional<int> ParseInt(const std::string& text) {
    // std::from_chars accepts neither blanks nor a plus sign, so both are removed first: " +5 "
    // gives 5, while "++5" is refused.
    std::string t = engine::Text::Trim(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty() || t[0] == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check refuses trailing characters: "12a" stops at the a and gives none. A number too
    // large for int fails through ec.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

void SetField(engine::ui::InputField* field, int n) {
    if (field) field->SetTextWithoutNotify(std::to_string(n));
}

}  // namespace

void WordSlotRow::ForgetGridCell() {
    lastRow = 0;
    lastColumn = 0;
}

WordPickerBase* WordSlotRow::PickerOf(SlotType type) const {
    switch (type) {
        case SlotType::Mode: return pickerType1.get();
        case SlotType::Speed: return pickerType2.get();
        case SlotType::FlightState: return pickerType3.get();
        case SlotType::Pickup: return pickerType4.get();
        case SlotType::Carry: return pickerType5.get();
        case SlotType::MapPoint: return pickerType6.get();
        case SlotType::Hold: return pickerType7.get();
        case SlotType::Direction: return pickerType8.get();
        default: return nullptr;
    }
}

// The walk includes this row itself, so f has to test the slot type. A row without a parent
// reaches no row at all.
template <class F>
void WordSlotRow::ForEachSibling(F f) {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (auto* row = parent->GetChild(i).gameObject().GetComponent<WordSlotRow>()) f(*row);
    }
}

void WordSlotRow::ShowSquare() {
    if (!slot) return;
    SetField(rowField.get(), slot->gridSquare.row);
    SetField(columnField.get(), slot->gridSquare.column);
}

void WordSlotRow::Show() {
    if (slot && slot->slotType == SlotType::GridSquare) {
        if (gridPanel) gridPanel->SetActive(true);
        if (slot->hasPresetSquare) {
            ShowSquare();
        } else if (rowField && columnField) {
            // 0 stands for nothing remembered, and each number falls back by itself: a remembered
            // row 7 with column 0 gives row 7 and the map's middle column. Without a map grid the
            // fallback is 0.
            const int row = *lastRow != 0 ? *lastRow : MapGrid::CentreRow().value_or(0);
            const int column = *lastColumn != 0 ? *lastColumn : MapGrid::CentreColumn().value_or(0);
            // The offered numbers go into the slot as well as the fields, so the row already holds
            // a square when Select lists it.
            slot->gridSquare.row = row;
            slot->gridSquare.column = column;
            ShowSquare();
        }
        Select();
    } else if (slot) {
        if (WordPickerBase* picker = PickerOf(slot->slotType)) {
            picker->gameObject().SetActive(true);
            picker->StartNow();
        }
    }
    // A shown row begins a fresh spoken entry with the column, whatever was half entered before.
    entryStep = 1;
    isTyping = false;
}

void WordSlotRow::ShowHotkeyNumber() {
    if (!slot) return;
    // Slot types 1 to 8 are the ones with a picker, so the loop number can be cast straight to the
    // type. Pickers the row lacks are skipped.
    for (int t = 1; t <= 8; ++t) {
        if (WordPickerBase* picker = PickerOf(static_cast<SlotType>(t))) picker->SetNumber(slot->hotkeyNumber);
    }
}

void WordSlotRow::SetSlot(const std::shared_ptr<RadioOrder>& newSlot) {
    // Later choices are written into this clone and leave the given order's own fields alone. A
    // null order empties the row.
    slot = newSlot ? newSlot->Clone() : nullptr;
    ShowHotkeyNumber();
    Show();
}

// Reads the slot unchecked: Select and Deselect test it before they call.
void WordSlotRow::Paint(bool selected) {
    const engine::Color colour = selected ? highlightColour : normalColour;
    if (slot->slotType == SlotType::GridSquare) {
        for (engine::ui::InputField* field : {rowField.get(), columnField.get()}) {
            if (field && field->textComponent) field->textComponent->color = colour;
        }
        for (const auto& g : gridGraphics) {
            if (g) g->color = colour;
        }
    } else if (WordPickerBase* picker = PickerOf(slot->slotType)) {
        if (selected) picker->Select();
        else picker->Deselect();
    }
}

void WordSlotRow::Select() {
    if (!slot) return;
    Paint(true);
    std::vector<std::shared_ptr<RadioOrder>>* filled = RadioPanel::GetFilledSlots();
    // Slots are compared by pointer, so selecting the same row again repaints it but neither lists
    // the slot twice nor moves it.
    if (!filled || std::find(filled->begin(), filled->end(), slot) != filled->end()) return;
    // With weights 1 and 2 in the list, a slot of weight 3 goes to the head and another of weight
    // 2 to the end, since a tie does not count as heavier.
    int heaviest = 0;
    for (const auto& s : *filled) {
        if (s) heaviest = std::max(heaviest, s->selectionWeight);
    }
    if (slot->selectionWeight > heaviest) filled->insert(filled->begin(), slot);
    else filled->push_back(slot);
}

void WordSlotRow::Deselect() {
    if (!slot) return;
    Paint(false);
    if (std::vector<std::shared_ptr<RadioOrder>>* filled = RadioPanel::GetFilledSlots())
        std::erase(*filled, slot);
}

void WordSlotRow::DeselectIfGridSquare() {
    if (slot && slot->slotType == SlotType::GridSquare) Deselect();
}

void WordSlotRow::DeselectIfMapPoint() {
    if (slot && slot->slotType == SlotType::MapPoint) Deselect();
}

void WordSlotRow::SetGridRow(int n) {
    if (!rowField || !slot) return;
    SetField(rowField.get(), n);
    slot->gridSquare.row = n;
    lastRow = n;
    Select();
    // The map-point rows leave the list after Select, so their weights still count when this
    // slot's place is chosen.
    ForEachSibling([](WordSlotRow& r) { r.DeselectIfMapPoint(); });
}

void WordSlotRow::SetGridColumn(int n) {
    if (!columnField || !slot) return;
    SetField(columnField.get(), n);
    slot->gridSquare.column = n;
    lastColumn = n;
    Select();
    ForEachSibling([](WordSlotRow& r) { r.DeselectIfMapPoint(); });
}

void WordSlotRow::OnRowFieldEdited(const std::string& text) {
    if (!slot) return;
    const std::optional<int> value = ParseInt(text);
    const std::optional<int> low = MapGrid::RowFromTop(1);
    const std::optional<int> high = MapGrid::RowFromBottom(1);
    // Both bounds are needed, so without a map grid nothing is written. With bounds 11 and 48, a
    // typed 60 is stored as 48 and a typed 3 as 11.
    if (value && low && high) SetGridRow(engine::Mathf::Clamp(*value, *low, *high));
}

void WordSlotRow::OnColumnFieldEdited(const std::string& text) {
    if (!slot) return;
    const std::optional<int> value = ParseInt(text);
    const std::optional<int> low = MapGrid::ColumnFromLeft(1);
    const std::optional<int> high = MapGrid::ColumnFromRight(1);
    if (value && low && high) SetGridColumn(engine::Mathf::Clamp(*value, *low, *high));
}

#define WORD_SETTER(Name, param)        \
    void WordSlotRow::Name(int id) {    \
        if (!slot) return;              \
        slot->param = id;               \
        Select();                       \
    }
// Types 7 and 8 are stored in param8 and param9, because a map point takes two parameters, param6
// and param7.
WORD_SETTER(ChooseType1Word, param1)
WORD_SETTER(ChooseType2Word, param2)
WORD_SETTER(ChooseType3Word, param3)
WORD_SETTER(ChooseType4Word, param4)
WORD_SETTER(ChooseType5Word, param5)
WORD_SETTER(ChooseType7Word, param8)
WORD_SETTER(ChooseType8Word, param9)
#undef WORD_SETTER

void WordSlotRow::ChooseMapPoint(MapPointKey key) {
    if (!slot) return;
    slot->param6 = key.type;
    slot->param7 = key.number;
    // The grid rows leave the list before Select, so their weights do not affect this slot's place
    // in it.
    ForEachSibling([](WordSlotRow& r) { r.DeselectIfGridSquare(); });
    Select();
}

void WordSlotRow::PressHotkey(int n) {
    if (!slot || n != slot->hotkeyNumber) return;
    if (WordPickerBase* picker = PickerOf(slot->slotType)) picker->Apply();
}

void WordSlotRow::ApplyWord(const std::string& word) {
    if (!slot || !slot->sourceAsset) return;
    // The asset's list is used when its type matches the row's, as the entry ids are meaningful
    // for that type alone.
    const std::vector<VocabularyEntry>* list = slot->sourceAsset->slotType == slot->slotType
                                                   ? slot->sourceAsset->OwnList()
                                                   : nullptr;
    if (!list) return;
    const auto textOf = [](const VocabularyEntry& e) { return e.text ? e.text->GetText() : std::string(); };
    if (slot->slotType == SlotType::MapPoint) {
        for (const VocabularyEntry& e : *list) {
            // The text is compared first, so the shared cursor moves for an equal word and not for
            // the others. The loop runs on after a hit: with two equal kinds that both have
            // points, the later one stays chosen.
            if (textOf(e) != word || !MapPointRegistry::SelectFirstOfType(e.id)) continue;
            if (pickerType6) pickerType6->SetWord(MapPointRegistry::GetCursorKey());
            ChooseMapPoint(MapPointRegistry::GetCursorKey());
        }
        return;
    }
    for (const VocabularyEntry& e : *list) {
        if (textOf(e) != word) continue;
        // SetWord just changes the shown text; the setter beside it stores the id and selects the
        // row.
        switch (slot->slotType) {
            case SlotType::Mode: if (pickerType1) pickerType1->SetWord(e.id); ChooseType1Word(e.id); break;
            case SlotType::Speed: if (pickerType2) pickerType2->SetWord(e.id); ChooseType2Word(e.id); break;
            case SlotType::FlightState: if (pickerType3) pickerType3->SetWord(e.id); ChooseType3Word(e.id); break;
            case SlotType::Pickup: if (pickerType4) pickerType4->SetWord(e.id); ChooseType4Word(e.id); break;
            case SlotType::Carry: if (pickerType5) pickerType5->SetWord(e.id); ChooseType5Word(e.id); break;
            case SlotType::Hold: if (pickerType7) pickerType7->SetWord(e.id); ChooseType7Word(e.id); break;
            case SlotType::Direction: if (pickerType8) pickerType8->SetWord(e.id); ChooseType8Word(e.id); break;
            default: break;
        }
        return;
    }
}

bool WordSlotRow::ApplyNumber(int n) {
    if (!slot) return false;
    if (slot->slotType == SlotType::MapPoint) {
        // The order of the tests matters: SelectNumberInType moves the shared cursor, so it is
        // asked last, when the picker is present and selected.
        if (!pickerType6 || !pickerType6->IsSelected() || !MapPointRegistry::SelectNumberInType(n)) return false;
        pickerType6->SetWord(MapPointRegistry::GetCursorKey());
        ChooseMapPoint(MapPointRegistry::GetCursorKey());
        return true;
    }
    if (slot->slotType == SlotType::GridSquare) {
        TypeDigit(n);
        return true;
    }
    return false;
}

void WordSlotRow::TypeDigit(int d) {
    if (!slot) return;
    if (entryStep == 0 || entryStep == 1) {
        // A reference into the slot, so each digit changes the stored square at once. While
        // isTyping is false the old number is dropped and the digit starts a new one.
        int& number = entryStep == 1 ? slot->gridSquare.column : slot->gridSquare.row;
        // The number is read back from its digits, so leading zeros go; it is complete at three
        // digits and keeps the first three, however many a spoken number word brought.
        std::string digits = (isTyping ? std::to_string(number) : std::string()) + std::to_string(d);
        const bool negative = !digits.empty() && digits[0] == '-';
        // Spoken 4, 0, 7 gives 4, 40, then 407, which completes the number. Spoken 0, 5 gives 0,
        // then "05" read as 5, so two more digits are still needed. A single 1234 is cut to 123
        // and completes at once.
        const std::size_t first = digits.find_first_not_of('0', negative ? 1 : 0);
        const std::size_t start = negative ? 1 : 0;
        if (first == std::string::npos) digits.assign(1, '0');
        else digits.erase(start, first - start);
        const std::size_t length = digits.size() - (negative ? 1 : 0);
        if (length >= 3) digits.resize(negative ? 4 : 3);
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Has to be stored before AdvanceGridField, which copies the finished number from the slot
        // into lastColumn or lastRow.
        number = value;
        if (length >= 3) AdvanceGridField();
        else isTyping = true;
    }
    ShowSquare();
}

void WordSlotRow::AdvanceGridField() {
    // Cleared first, so the next digit starts the other number instead of extending this one.
    isTyping = false;
    if (entryStep == 1) {
        entryStep = 0;
        lastColumn = slot->gridSquare.column;
    } else if (entryStep == 0) {
        entryStep = 1;
        // The row number is the second half of the square, so selecting the row and clearing the
        // map points wait for it.
        Select();
        ForEachSibling([](WordSlotRow& r) { r.DeselectIfMapPoint(); });
        lastRow = slot->gridSquare.row;
    }
}

}  // namespace game
