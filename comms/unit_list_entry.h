// UnitListEntry: one row of the radio panel's operator column. It shows its operator's callsign
// in capitals and, for the first rows, its number; it greys itself while its operator is the
// panel's selected one, and its button passes a click on to the panel as a selection.
//
//     row.Bind(op, 1, 5);   // "ALPHA 1-1", number "1"
//     row.Select(false);    // RadioPanel::SelectOperatorIndex(op, 1, false)
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/text.h"

namespace game {

class RadioOperator;

class UnitListEntry : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> indexText;
    engine::Color normalColour = engine::Color::white();
    engine::Color selectedColour{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<RadioOperator> radio;
    int index = 0;

    template <class V>
    void Fields(V& v) {
        v("nameText", nameText);
        v("indexText", indexText);
        v("normalColour", normalColour);
        v("selectedColour", selectedColour);
    }

    // Binds the operator and its row number; the number shows only when numberLimit >= index
    // (otherwise the number text keeps what it had).
    void Bind(RadioOperator* operatorToShow, int rowIndex, int numberLimit);
    // The panel selects the bound operator with this row's number; nothing while unbound.
    void Select(bool silent);
    // Designer hook of the row's button: a player's selection.
    void Click() { Select(false); }
    RadioOperator* GetRadio() const { return radio.get(); }
    // Paints both texts: selectedColour while the bound operator is the panel's selected one
    // (an unbound row so while nothing is selected), else normalColour.
    void RefreshColours();

protected:
    void Update() override { RefreshColours(); }
};

}  // namespace game
