// Word pickers: the control inside a word-slot row with which the player chooses one word of the
// slot. A picker shows the current word in capitals between the previous and the next word of
// its list (the neighbours do not wrap), steps through the list on its buttons or on the panel's
// number key, and reports the current word id through valueChanged, which the slot-row template
// connects to the row's setter of its slot type. WordPicker<...> is one control bound to one
// vocabulary table; WordPickerA to WordPickerG are its seven instances. WordPickerH walks the
// map's named points instead (word_picker_h.h).
//
// A picker starts when its row activates it (WordSlotRow::Show calls StartNow at once, so the
// first value is in the row before the panel goes on) and reports its first value then, which
// selects the row.
#pragma once

#include <string>
#include <vector>

#include "comms/compose/radio_order.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game {

class WordSlotRow;

// What the row calls on any of the eight pickers.
class WordPickerBase : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> wordText;
    engine::Ref<engine::ui::Text> numberText;
    // Further graphics coloured with the texts.
    std::vector<engine::Ref<engine::ui::Graphic>> graphics;
    engine::Ref<engine::ui::Text> previousWordText;
    engine::Ref<engine::ui::Text> nextWordText;
    // The row above the picker, found when the picker starts.
    engine::Ref<WordSlotRow> row;
    bool isSelected = false;

    template <class V>
    void Fields(V& v) {
        v("wordText", wordText);
        v("numberText", numberText);
        v("graphics", graphics);
        v("previousWordText", previousWordText);
        v("nextWordText", nextWordText);
    }

    // The start step, once: finds the row, then Init. Start calls it too.
    void StartNow();
    // The panel's number key: on a selected picker the next word (wrapping), otherwise the
    // current value is reported, which selects the row.
    virtual void Apply() = 0;
    // isSelected, and the texts and graphics in the row's highlight / normal colour (colours
    // unchanged without a row).
    void Select();
    void Deselect();
    // numberText shows n.
    void SetNumber(int n);

protected:
    void Start() override { StartNow(); }
    virtual void Init() = 0;

private:
    void Paint(bool selected);
    bool started_ = false;
};

// One vocabulary table: its word and count lookups; Clamped says whether the control has the
// clamped steps as well (one table's picker only wraps).
template <std::string (*Word)(int), int (*Count)(), bool Clamped>
class WordPicker : public WordPickerBase {
public:
    static constexpr bool kHasClampedSteps = Clamped;

    engine::Event<int> valueChanged;
    // The current word id.
    int index = 0;

    template <class V>
    void Fields(V& v) {
        WordPickerBase::Fields(v);
        v("valueChanged", valueChanged);
        v("index", index);
    }

    // The current word and its neighbours (no neighbour past either end).
    void Refresh() {
        const int n = Count();
        if (wordText) wordText->text = Upper(Word(index));
        if (previousWordText) previousWordText->text = index > 0 ? Upper(Word(index - 1)) : std::string();
        if (nextWordText) nextWordText->text = index < n - 1 ? Upper(Word(index + 1)) : std::string();
    }
    // Steps; each ends with Refresh and valueChanged. The clamped steps do nothing at all at
    // their end of the list. On an empty table PreviousWord gives -1, as the wrap says.
    void NextWord() { Step(index < Count() - 1 ? index + 1 : 0); }
    void PreviousWord() { Step(index <= 0 ? Count() - 1 : index - 1); }
    void NextWordClamped() {
        if (index < Count() - 1) Step(index + 1);
    }
    void PreviousWordClamped() {
        if (index > 0) Step(index - 1);
    }
    void Apply() override {
        if (isSelected) NextWord();
        else valueChanged.Invoke(index);
    }
    // Shows word id without moving: the index, the neighbours and valueChanged stay as they are.
    void SetWord(int id) {
        if (wordText) wordText->text = Upper(Word(id));
    }
    std::string CurrentWord() const { return Word(index); }

protected:
    void Init() override {
        Refresh();
        valueChanged.Invoke(index);
    }

private:
    static std::string Upper(const std::string& word);
    void Step(int next) {
        index = next;
        Refresh();
        valueChanged.Invoke(index);
    }
};

using WordPickerA = WordPicker<&RadioOrder::WordInTable5, &RadioOrder::CountInTable5, true>;  // slot type 7
using WordPickerB = WordPicker<&RadioOrder::WordInTable7, &RadioOrder::CountInTable7, true>;  // slot type 8
using WordPickerC = WordPicker<&RadioOrder::WordInTable1, &RadioOrder::CountInTable1, true>;  // slot type 1
using WordPickerD = WordPicker<&RadioOrder::WordInTable2, &RadioOrder::CountInTable2, false>; // slot type 3
using WordPickerE = WordPicker<&RadioOrder::WordInTable0, &RadioOrder::CountInTable0, true>;  // slot type 2
using WordPickerF = WordPicker<&RadioOrder::WordInTable3, &RadioOrder::CountInTable3, true>;  // slot type 4
using WordPickerG = WordPicker<&RadioOrder::WordInTable4, &RadioOrder::CountInTable4, true>;  // slot type 5

}  // namespace game
