// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/child_list_container.h"
#include "frontend/component_forwarder.h"
#include "frontend/formatted_list_entry.h"
#include "frontend/hud/clock_speed_panel.h"
#include "frontend/mission_summary_panel.h"
#include "frontend/preset_selector.h"
#include "frontend/timed_captions.h"
#include "platform/core/type_registry.h"

namespace game {

// Each statement registers one type under a string name, then chains its hooks on the result. A
// hooked method has to stay accessible from here: making one private stops this function from
// compiling.
void RegisterFrontendTypes3() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<FormattedListEntry>("FormattedListEntry").Hook("OnClick", &FormattedListEntry::OnClick);
    // Two hooks without an argument in their names, one for each speed.
    r.RegisterComponent<ClockSpeedPanel>("ClockSpeedPanel")
        .Hook("SetNormalSpeed", &ClockSpeedPanel::SetNormalSpeed)
        .Hook("SetFastSpeed", &ClockSpeedPanel::SetFastSpeed);
    // Registered apart from TimedCaptions, which is in RegisterFrontendTypes4.
    r.RegisterComponent<CaptionRow>("CaptionRow");
    r.RegisterComponent<MissionSummaryPanel>("MissionSummaryPanel")
        .Hook("Show", &MissionSummaryPanel::Show)
        .Hook("RefreshIfShown", &MissionSummaryPanel::RefreshIfShown)
        .Hook("Continue", &MissionSummaryPanel::Continue);
    // This type and the next register no hooks, only their names.
    r.RegisterComponent<PresetSelector>("PresetSelector");
    r.RegisterComponent<ComponentForwarder>("ComponentForwarder");
}

}  // namespace game
