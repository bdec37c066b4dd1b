// One group of RegisterFoundationTypes(); the groups are listed in register_types_groups.h.
#include "foundation/register_types_groups.h"

#include "foundation/clip_set.h"
#include "foundation/config_entity.h"
#include "foundation/key_binding_manager.h"
#include "foundation/key_binding_row.h"
#include "foundation/key_controller.h"
#include "foundation/mission_clock.h"
#include "foundation/music_trigger.h"
#include "foundation/sfx_trigger.h"
#include "foundation/text_object.h"
#include "platform/core/type_registry.h"

namespace game {

// Some types here, such as AlphaBlink, KeyPreset and KeyPollingSwitch, have no header of their own
// name among the includes. They are declared in one of the others, so keep the include list whole
// when types move.
void RegisterFoundationTypes3() {
    auto& r = engine::TypeRegistry::Get();
    // The text ResetAllToDefaults leads to ResetAllToDefaultsHook; files use the text, not the
    // function's name.
    r.RegisterComponent<KeyBindingManager>("KeyBindingManager")
        .Hook("ResetAllToDefaults", &KeyBindingManager::ResetAllToDefaultsHook);
    r.RegisterComponent<KeyBindingRow>("KeyBindingRow")
        .Hook("Refresh", &KeyBindingRow::Refresh)
        .Hook("StartRebindPrimary", &KeyBindingRow::StartRebindPrimary)
        .Hook("StartRebindAlternate", &KeyBindingRow::StartRebindAlternate);
    r.RegisterComponent<AlphaBlink>("AlphaBlink")
        .Hook("StartBlink", &AlphaBlink::StartBlink)
        .Hook("StopBlink", &AlphaBlink::StopBlink);
    r.RegisterComponent<KeyPreset>("KeyPreset").Hook("Apply", &KeyPreset::Apply);
    r.RegisterComponent<KeyPollingSwitch>("KeyPollingSwitch")
        .Hook("Suspend", &KeyPollingSwitch::Suspend)
        .Hook("Resume", &KeyPollingSwitch::Resume);
    // Clock, audio, sound triggers and analytics.
    r.RegisterAsset<ClipSet>("ClipSet");
    // Both clock hooks also drop the Hook ending of their functions in the text name.
    r.RegisterComponent<MissionClock>("MissionClock")
        .Hook("SetNormalSpeed", &MissionClock::SetNormalSpeedHook)
        .Hook("ToggleSpeed", &MissionClock::ToggleSpeedHook);
    // A hook name belongs to the type it is chained on, so Play can be used again for other types.
    r.RegisterComponent<MusicTrigger>("MusicTrigger").Hook("Play", &MusicTrigger::Play);
}

}  // namespace game
