/*
 * Fills a menu row from its entry and passes its selection to the panel, whose selected entry then
 * decides the row's colour.
 */
#include "comms/panel/panel_list_item.h"

#include <string>

#include "comms/panel/radio_grid_data.h"
#include "comms/radio_panel.h"
#include "platform/io/text.h"

namespace game {

void PanelListItem::Bind(std::shared_ptr<RadioGridData> boundEntry, int rowIndex, int limit) {
    entry = std::move(boundEntry);
    index = rowIndex;
    if (!entry) return;
    if (nameText) nameText->text = engine::Text::ToUpper(entry->name ? entry->name->GetText() : std::string());
    // With a limit of 9, row 10 gets its name but no number.
    if (numberText && index <= limit) numberText->text = std::to_string(index);
}

void PanelListItem::Select(bool silent) {
    if (entry) RadioPanel::SelectEntryIndex(entry, index, silent);
}

void PanelListItem::RefreshColours() {
    // Compared by pointer, so a clone of the selected entry does not match.
    const engine::Color colour = entry == RadioPanel::GetSelectedEntry() ? selectedColour : normalColour;
    if (nameText) nameText->color = colour;
    if (numberText) numberText->color = colour;
}

}  // namespace game
