// PanelListItem: one row of the radio panel's entry column (an entry of the selected operator's
// order menu). It shows the entry's name in capitals and, for the first rows, its number, turns
// yellow while its entry is the selected one, and its button selects the entry.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/text.h"

namespace game {

class RadioGridData;

class PanelListItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> numberText;
    engine::Color normalColour = engine::Color::white();
    engine::Color selectedColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    std::shared_ptr<RadioGridData> entry;
    int index = 0;

    template <class V>
    void Fields(V& v) {
        v("nameText", nameText);
        v("numberText", numberText);
        v("normalColour", normalColour);
        v("selectedColour", selectedColour);
    }

    // Binds the entry and its row number; the number shows only when index <= limit.
    void Bind(std::shared_ptr<RadioGridData> boundEntry, int rowIndex, int limit);
    // The panel selects the bound entry with this row's number; nothing while unbound.
    void Select(bool silent);
    // Designer hook of the row's button: a player's selection.
    void Click() { Select(false); }
    const std::shared_ptr<RadioGridData>& GetEntry() const { return entry; }
    // Paints both texts: selectedColour while the bound entry is the panel's selected one.
    void RefreshColours();

protected:
    void Update() override { RefreshColours(); }
};

}  // namespace game
