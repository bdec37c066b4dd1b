// WordSlotRow: one word-slot row of the radio panel's slot column, where the player fills one
// word slot of the order being composed. The row holds its own clone of the slot and shows the
// control of the slot type: the grid panel with its two number fields for a grid square, or the
// one word picker of the type (the other seven stay inactive). Whatever the player picks is
// written into the clone, and a row whose slot has a value is selected: highlighted and in the
// panel's filled-slot list (by selection weight: a heavier slot goes to the head). A grid square
// and a map point exclude each other: choosing one deselects the rows of the other kind under
// the same parent.
//
// The slot-row prefab wires each picker's valueChanged to the row's setter of its type and the
// fields' end of edit to OnRowFieldEdited / OnColumnFieldEdited: only the player's edits are
// reported, code writes the fields silently.
//
//     row.slot = asset->Clone(); row.ShowHotkeyNumber(); row.Show();
//     row.PressHotkey(2);   // the panel's number key
//     row.TypeDigit(4);     // a spoken digit: column first, three digits each
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comms/compose/radio_order.h"
#include "comms/panel/word_picker.h"
#include "comms/panel/word_picker_h.h"
#include "mission/map_point_key.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace game {

class WordSlotRow : public engine::Behaviour {
public:
    // The grid numbers entered last, offered to the next grid-square row; 0: none.
    static inline engine::EngineStatic<int> lastRow = 0;
    static inline engine::EngineStatic<int> lastColumn = 0;

    engine::Color normalColour = engine::Color::white();
    engine::Color highlightColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Ref<engine::GameObject> gridPanel;
    engine::Ref<engine::ui::InputField> rowField;
    engine::Ref<engine::ui::InputField> columnField;
    std::vector<engine::Ref<engine::ui::Graphic>> gridGraphics;
    engine::Ref<WordPickerC> pickerType1;
    engine::Ref<WordPickerE> pickerType2;
    engine::Ref<WordPickerD> pickerType3;
    engine::Ref<WordPickerF> pickerType4;
    engine::Ref<WordPickerG> pickerType5;
    engine::Ref<WordPickerH> pickerType6;
    engine::Ref<WordPickerA> pickerType7;
    engine::Ref<WordPickerB> pickerType8;
    // The row's clone of its slot.
    std::shared_ptr<RadioOrder> slot;
    // Spoken digits: 1 the column number is being entered, 0 the row number.
    int entryStep = 1;
    // At least one digit of the current number has been entered.
    bool isTyping = false;

    template <class V>
    void Fields(V& v) {
        v("normalColour", normalColour);
        v("highlightColour", highlightColour);
        v("gridPanel", gridPanel);
        v("rowField", rowField);
        v("columnField", columnField);
        v("gridGraphics", gridGraphics);
        v("pickerType1", pickerType1);
        v("pickerType2", pickerType2);
        v("pickerType3", pickerType3);
        v("pickerType4", pickerType4);
        v("pickerType5", pickerType5);
        v("pickerType6", pickerType6);
        v("pickerType7", pickerType7);
        v("pickerType8", pickerType8);
    }

    // Forgets the grid numbers entered last (the panel does so when the radio is switched on).
    static void ForgetGridCell();

    // Builds the row's face from its slot: a grid square shows its own square (a preset one) or
    // the remembered numbers, else the map's middle row and column, and selects itself; a word
    // or map-point slot activates its picker, which starts at once and reports its first value.
    void Show();
    // The slot's hotkey number on all eight pickers.
    void ShowHotkeyNumber();
    // The three steps of row creation on an existing row: slot, hotkey number, Show.
    void SetSlot(const std::shared_ptr<RadioOrder>& newSlot);
    const std::shared_ptr<RadioOrder>& GetSlot() const { return slot; }

    // Highlights the row's control and puts the slot into the panel's filled-slot list (once):
    // at the head when its weight is above every weight in the list (and above 0), else at the
    // end. Deselect paints it normal and takes the slot out of the list.
    void Select();
    void Deselect();
    void DeselectIfGridSquare();
    void DeselectIfMapPoint();

    // Writes a grid number: the field (silently), the slot's square, the remembered number;
    // selects the row and deselects the map-point rows. Nothing without the field or a slot.
    void SetGridRow(int n);
    void SetGridColumn(int n);
    // The player's end of edit in a number field: an integer text is clamped to the rows (the
    // columns) one inside the map's corners, low bound first, and written; any other text, or
    // no map grid, changes nothing.
    void OnRowFieldEdited(const std::string& text);
    void OnColumnFieldEdited(const std::string& text);

    // The pickers' setters: the id goes into the slot's parameter of the type, then Select.
    void ChooseType1Word(int id);
    void ChooseType2Word(int id);
    void ChooseType3Word(int id);
    void ChooseType4Word(int id);
    void ChooseType5Word(int id);
    void ChooseType7Word(int id);
    void ChooseType8Word(int id);
    // The point into param6 (kind) and param7 (number); the grid-square rows under the same
    // parent are deselected; then Select.
    void ChooseMapPoint(MapPointKey key);

    // The panel's number key n: the apply step of the type's picker when n is the slot's hotkey.
    void PressHotkey(int n);
    // A heard word: the first word of the slot type's list that equals it is shown and stored;
    // for a map point every equal kind that has a point selects that point.
    void ApplyWord(const std::string& word);
    // A heard number: a map-point row with its picker selected takes the point of the current
    // kind with that number; a grid-square row takes it as spoken digits. False when the row
    // took nothing.
    bool ApplyNumber(int n);
    // One spoken number into the grid square, column first: a number is complete once its digits
    // reach three, and keeps its first three (a leading zero is lost, as the number is read).
    void TypeDigit(int d);
    // Ends the number being entered: from the column to the row (remembering the column), or
    // from the row back to the column (selecting the row, deselecting the map points,
    // remembering the row).
    void AdvanceGridField();

    // The picker of a slot type; null for a grid square or a picker the row lacks.
    WordPickerBase* PickerOf(SlotType type) const;

private:
    void ShowSquare();
    void Paint(bool selected);
    // Calls f on every WordSlotRow under this row's parent.
    template <class F>
    void ForEachSibling(F f);
};

}  // namespace game
