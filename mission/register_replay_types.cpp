// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/asset_cycle.h"
#include "mission/index_remap.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/replay_controller.h"
#include "mission/replay_panel.h"
#include "mission/replay_settings.h"
#include "platform/core/type_registry.h"

namespace game {

// ReplaySettings, AssetCycle and IndexRemap are registered as assets, the controller and the panel
// as components. The class in angle brackets and the name in quotes are independent: the compiler
// checks the first but not the second, so a misspelt string still builds and registers the type
// under the wrong name.
void RegisterMissionReplayTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<ReplaySettings>("ReplaySettings");
    r.RegisterComponent<ReplayController>("ReplayController")
        .Hook("PlayForward", &ReplayController::PlayForward)
        .Hook("PlayFastForward", &ReplayController::PlayFastForward)
        .Hook("PlayBackward", &ReplayController::PlayBackward)
        .Hook("PlayFastBackward", &ReplayController::PlayFastBackward)
        .Hook("ToggleSpeed", &ReplayController::ToggleSpeed)
        .Hook("SeekFrame", &ReplayController::SeekFrame);
    // These hooks belong to the panel alone; a method of the controller needs its Hook in the
    // chain above.
    r.RegisterComponent<ReplayPanel>("ReplayPanel")
        .Hook("Refresh", &ReplayPanel::Refresh)
        .Hook("OnSliderChanged", &ReplayPanel::OnSliderChanged)
        .Hook("Open", &ReplayPanel::Open)
        .Hook("Close", &ReplayPanel::Close)
        .Hook("InvokeAction", &ReplayPanel::InvokeAction);
    r.RegisterAsset<AssetCycle>("AssetCycle");
    r.RegisterAsset<IndexRemap>("IndexRemap");
}

}  // namespace game
