// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/graphics_quality_manager.h"
#include "frontend/hud/hud_view_switcher.h"
#include "frontend/map_point_list.h"
#include "frontend/quality_dropdown.h"
#include "frontend/rendering_path_switch.h"
#include "frontend/typed_message.h"
#include "frontend/unit_label.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {

void RegisterFrontendTypes10() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<HudViewSwitcher>("HudViewSwitcher")
        .Hook("RequestListToggle", &HudViewSwitcher::RequestListToggle)
        .Hook("ForceListToggle", &HudViewSwitcher::ForceListToggle)
        .Hook("RequestMap", &HudViewSwitcher::RequestMap)
        .Hook("ToggleList", &HudViewSwitcher::ToggleList)
        .Hook("ToggleDraw", &HudViewSwitcher::ToggleDrawButton)
        .Hook("ToggleErase", &HudViewSwitcher::ToggleEraseButton)
        // The HUD's own view buttons: a click on them is itself over the UI, which blocks map
        // input, so they call the toggles past that check.
        .Hook("ToggleDrawView", &HudViewSwitcher::ToggleDraw)
        .Hook("ToggleEraseView", &HudViewSwitcher::ToggleErase)
        .Hook("ReturnToMap", &HudViewSwitcher::ReturnToMap);
    r.RegisterComponent<TypedMessage>("TypedMessage")
        .Hook("Play", &TypedMessage::Play)
        .Hook("PlaySecond", &TypedMessage::PlaySecond)
        .Hook("ShowText", &TypedMessage::ShowText);
    r.RegisterComponent<UnitLabel>("UnitLabel");
    r.RegisterComponent<GraphicsQualityManager>("GraphicsQualityManager");
    r.RegisterComponent<QualityDropdown>("QualityDropdown").Hook("Populate", &QualityDropdown::Populate);
    r.RegisterComponent<RenderingPathSwitch>("RenderingPathSwitch")
        .Hook("UsePlayerSettingsPath", &RenderingPathSwitch::UsePlayerSettingsPath)
        .Hook("UseForwardPath", &RenderingPathSwitch::UseForwardPath);
}

}  // namespace game
