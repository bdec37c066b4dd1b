// RadioPanelEntry: one row of the radio panel's order column (an order of the selected entry).
// It shows the order's name in capitals and, for the first rows, its number, turns yellow while
// its order is the selected one; a click selects the order, a click on the selected row raises
// clickedAgain instead.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/text.h"

namespace game {

class Order;

class RadioPanelEntry : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> numberText;
    engine::Color normalColour = engine::Color::white();
    engine::Color selectedColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    std::shared_ptr<Order> order;
    int rowNumber = 0;
    bool selected = false;
    engine::Event<> clickedAgain;

    template <class V>
    void Fields(V& v) {
        v("nameText", nameText);
        v("numberText", numberText);
        v("normalColour", normalColour);
        v("selectedColour", selectedColour);
        v("clickedAgain", clickedAgain);
    }

    // Binds the order and its row number; the number shows only when number <= numberedRows.
    void Bind(std::shared_ptr<Order> boundOrder, int number, int numberedRows);
    // On the selected row: clickedAgain. Otherwise the panel selects the bound order.
    void Click(bool silent);
    // Designer hook of the row's button: a player's click.
    void ClickByPlayer() { Click(false); }
    const std::shared_ptr<Order>& GetOrder() const { return order; }
    // Sets `selected` from the panel's selected order and paints both texts.
    void RefreshColours();

protected:
    void Update() override { RefreshColours(); }
};

}  // namespace game
