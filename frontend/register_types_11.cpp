// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/button_interactable_gate.h"
#include "frontend/preset_dropdown.h"
#include "frontend/resolution_settings.h"
#include "frontend/settings_screen.h"
#include "frontend/text_object_label.h"
#include "platform/core/type_registry.h"

namespace game {

// The Hook calls chain onto the component registered just before them, so a hook must stay in the
// same statement as its type.
void RegisterFrontendTypes11() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<ResolutionSettings>("ResolutionSettings")
        .Hook("Populate", &ResolutionSettings::Populate)
        .Hook("OnFullScreenToggled", &ResolutionSettings::OnFullScreenToggled);
    // Registered by name alone, as is TextObjectLabel below; a method that has to be reached by
    // name needs a Hook added here.
    r.RegisterComponent<ButtonInteractableGate>("ButtonInteractableGate");
    r.RegisterComponent<PresetDropdown>("PresetDropdown")
        .Hook("Fill", &PresetDropdown::Fill)
        .Hook("Detect", &PresetDropdown::Detect);
    // Only ApplyVolumes is exposed by name; the screen's other methods stay reachable from C++
    // alone.
    r.RegisterComponent<SettingsScreen>("SettingsScreen").Hook("ApplyVolumes", &SettingsScreen::ApplyVolumes);
    r.RegisterComponent<TextObjectLabel>("TextObjectLabel");
}

}  // namespace game
