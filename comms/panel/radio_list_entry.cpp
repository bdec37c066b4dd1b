/*
 * Shows a dialogue option as a row and turns a click into the panel's pending dialogue. The panel
 * holds the choice; the row's selected flag is a copy, read again in each Update and on each
 * click.
 */
#include "comms/panel/radio_list_entry.h"

#include <string>

#include "comms/dialogue_choice.h"
#include "comms/radio_panel.h"
#include "platform/core/debug.h"
#include "platform/io/text.h"

namespace game {

void RadioListEntry::Bind(DialogueChoice* option, int rowNumber) {
    dialog = option;
    if (!option) return;
    if (titleText) {
        std::string title = engine::Text::ToUpper(option->GetTitle());
        // A negative maxLength becomes 0 before the cast, which would otherwise turn it into a
        // huge limit.
        const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
        if (engine::Text::Length(title) > limit) title = engine::Text::Substring(title, 0, limit);
        titleText->text = title;
    } else {
        engine::Debug::LogError("RadioListEntry: the option row has no title text");
    }
    if (numberText) numberText->text = std::to_string(rowNumber);
    else engine::Debug::LogError("RadioListEntry: the option row has no number text");
    if (maskSetting && maskSetting->GetBool()) {
        if (maskText) maskText->text = option->GetMask();
        else engine::Debug::LogError("RadioListEntry: the option row has no mask text");
    }
}

void RadioListEntry::Click(bool silent) {
    if (!dialog) return;
    // The flag may be a frame old, so it is read again before deciding between a first and a
    // repeated click.
    RefreshColours();
    if (selected) {
        clickedAgain.Invoke();
        return;
    }
    RadioPanel::SetPendingDialog(dialog.get());
    if (!silent) RadioPanel::RaiseSelectionChanged();
}

void RadioListEntry::RefreshColours() {
    selected = dialog.get() == RadioPanel::GetPendingDialog();
    const engine::Color colour = selected ? selectedColour : normalColour;
    if (titleText) titleText->color = colour;
    if (numberText) numberText->color = colour;
}

}  // namespace game
