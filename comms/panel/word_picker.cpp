/*
 * Gives word pickers their shared start-up and colouring. StartNow looks up the slot row among the
 * parents and then runs Init; selecting or deselecting afterwards paints the texts and graphics in
 * that row's colours. Until a row is found, selection changes the flag but paints nothing.
 */
#include "comms/panel/word_picker.h"

#include "comms/panel/word_slot_row.h"
#include "platform/io/text.h"

namespace game {

void WordPickerBase::StartNow() {
    // Set before Init runs, so repeated or nested calls do not initialise twice.
    if (started_) return;
    started_ = true;
    row = gameObject().GetComponentInParent<WordSlotRow>();
    Init();
}

void WordPickerBase::Select() {
    isSelected = true;
    Paint(true);
}

void WordPickerBase::Deselect() {
    isSelected = false;
    Paint(false);
}

void WordPickerBase::Paint(bool selected) {
    if (!row) return;
    const engine::Color colour = selected ? row->highlightColour : row->normalColour;
    if (wordText) wordText->color = colour;
    if (numberText) numberText->color = colour;
    for (const auto& g : graphics) {
        if (g) g->color = colour;
    }
}

void WordPickerBase::SetNumber(int n) {
    if (numberText) numberText->text = std::to_string(n);
}

template <std::string (*Word)(int), int (*Count)(), bool Clamped>
std::string WordPicker<Word, Count, Clamped>::Upper(const std::string& word) {
    return engine::Text::ToUpper(word);
}

// Upper is defined in this source file, so each table and clamp combination used elsewhere needs
// an explicit instantiation here to link.
template class WordPicker<&RadioOrder::WordInTable5, &RadioOrder::CountInTable5, true>;
template class WordPicker<&RadioOrder::WordInTable7, &RadioOrder::CountInTable7, true>;
template class WordPicker<&RadioOrder::WordInTable1, &RadioOrder::CountInTable1, true>;
template class WordPicker<&RadioOrder::WordInTable2, &RadioOrder::CountInTable2, false>;
template class WordPicker<&RadioOrder::WordInTable0, &RadioOrder::CountInTable0, true>;
template class WordPicker<&RadioOrder::WordInTable3, &RadioOrder::CountInTable3, true>;
template class WordPicker<&RadioOrder::WordInTable4, &RadioOrder::CountInTable4, true>;

}  // namespace game
