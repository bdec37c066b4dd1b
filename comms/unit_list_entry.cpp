/*
 * Ties a list row to an operator, passes selections to the panel and takes its colours from the
 * panel's current selection.
 */
#include "comms/unit_list_entry.h"

#include <string>

#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "platform/io/text.h"

namespace game {

void UnitListEntry::Bind(RadioOperator* operatorToShow, int rowIndex, int numberLimit) {
    radio = operatorToShow;
    index = rowIndex;
    // A null operator still replaces radio and index, which makes Select do nothing; both texts
    // stay as they were.
    if (!operatorToShow) return;
    if (nameText) nameText->text = engine::Text::ToUpper(operatorToShow->GetCallsign());
    // With a limit of 5, row 5 writes "5" and row 6 writes nothing.
    if (indexText && numberLimit >= index) indexText->text = std::to_string(index);
}

void UnitListEntry::Select(bool silent) {
    if (radio) RadioPanel::SelectOperatorIndex(radio.get(), index, silent);
}

void UnitListEntry::RefreshColours() {
    const engine::Color colour = radio.get() == RadioPanel::GetSelectedOperator() ? selectedColour : normalColour;
    if (nameText) nameText->color = colour;
    if (indexText) indexText->color = colour;
}

}  // namespace game
