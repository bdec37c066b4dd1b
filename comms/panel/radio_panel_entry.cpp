#include "comms/panel/radio_panel_entry.h"

#include <string>

#include "comms/operator/order.h"
#include "comms/radio_panel.h"
#include "platform/io/text.h"

namespace game {

void RadioPanelEntry::Bind(std::shared_ptr<Order> boundOrder, int number, int numberedRows) {
    order = std::move(boundOrder);
    rowNumber = number;
    if (order && nameText) nameText->text = engine::Text::ToUpper(order->name ? order->name->GetText() : std::string());
    if (numberText && number <= numberedRows) numberText->text = std::to_string(number);
}

void RadioPanelEntry::Click(bool silent) {
    // The colours are refreshed every frame; a row clicked in the frame it was made reads the
    // panel directly.
    RefreshColours();
    if (selected) {
        clickedAgain.Invoke();
        return;
    }
    if (order) RadioPanel::SelectOrderIndex(order, rowNumber, silent);
}

void RadioPanelEntry::RefreshColours() {
    selected = order == RadioPanel::GetSelectedOrder();
    const engine::Color colour = selected ? selectedColour : normalColour;
    if (nameText) nameText->color = colour;
    if (numberText) numberText->color = colour;
}

}  // namespace game
