// RadioListEntry: one row of the radio panel's dialog-option view: the option's title in
// capitals (cut to maxLength characters), its number and, with the mask setting on, its mask.
// A click makes its option the panel's pending dialog; a click on the chosen row raises
// clickedAgain instead.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/text.h"

namespace game {

class DialogueChoice;

class RadioListEntry : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> numberText;
    engine::Ref<engine::ui::Text> maskText;
    engine::Color normalColour = engine::Color::white();
    engine::Color selectedColour{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<DialogueChoice> dialog;
    // Bool: the mask text shows the option's mask.
    std::shared_ptr<ConfigEntity> maskSetting;
    bool selected = false;
    engine::Event<> clickedAgain;
    int maxLength = 105;

    template <class V>
    void Fields(V& v) {
        v("titleText", titleText);
        v("numberText", numberText);
        v("maskText", maskText);
        v("normalColour", normalColour);
        v("selectedColour", selectedColour);
        v("maskSetting", maskSetting);
        v("clickedAgain", clickedAgain);
        v("maxLength", maxLength);
    }

    // Binds the option and shows its texts; a missing text element logs an error and the other
    // texts are still shown.
    void Bind(DialogueChoice* option, int rowNumber);
    // Nothing without an option; on the chosen row clickedAgain; otherwise the option becomes
    // the pending dialog and, unless silent, the panel's selection-changed event is raised.
    void Click(bool silent);
    void ClickByPlayer() { Click(false); }
    DialogueChoice* GetDialog() const { return dialog.get(); }
    // Sets `selected` from the panel's pending dialog and paints title and number.
    void RefreshColours();

protected:
    void Update() override { RefreshColours(); }
};

}  // namespace game
