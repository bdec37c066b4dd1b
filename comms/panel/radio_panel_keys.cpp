/*
 * Polls the keyboard on each update and turns key presses into calls on the bound panel. The
 * checks run in a fixed order, so C and a digit pressed in the same frame open the composer before
 * the digit selects.
 */
#include "comms/panel/radio_panel_keys.h"

#include "comms/radio_panel.h"
#include "platform/core/game_object.h"
#include "platform/servers/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace game {

void RadioPanelKeys::Update() {
    if (!panel) return;
    if (engine::GameObject* focus = engine::ui::EventSystem::currentSelectedGameObject()) {
        if (auto* field = focus->GetComponent<engine::ui::InputField>(); field && field->isFocused()) return;
    }
    // C opens the composer, as its Compose button does; the number keys then pick the rows.
    if (!panel->composing && engine::Input::GetKeyDown(engine::KeyCode::C)) panel->OpenComposer();
    for (int n = 1; n <= 9; ++n) {
        // Relies on the digit key codes being consecutive: n = 3 gives Alpha0 + 3.
        const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + n);
        if (engine::Input::GetKeyDown(key)) panel->SelectByNumber(n);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) panel->FinishComposer();
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) panel->StepBack();
    if (engine::Input::GetKeyDown(engine::KeyCode::V)) recordPressed.Invoke();
}

}  // namespace game
