// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/area_trigger.h"
#include "mission/counter_trigger.h"
#include "mission/curve_threshold_events.h"
#include "mission/fixed_rotation.h"
#include "mission/mission_asset_forwarder.h"
#include "mission/mission_event_hub.h"
#include "mission/mission_hook.h"
#include "mission/mission_starter.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/scene_load_buttons.h"
#include "mission/toggle_object_action.h"
#include "mission/unit_arrival_trigger.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/type_registry.h"

namespace game {

// Types without a Hook call are registered by name only. Declaring a new method in one of these
// classes adds nothing to the registry, so a method that is to be reachable as a hook needs its
// own Hook call here.
void RegisterMissionScriptingTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<UnitEventTrigger>("UnitEventTrigger")
        .Hook("RaiseAttackersGone", &UnitEventTrigger::RaiseAttackersGone)
        .Hook("RaiseSetDown", &UnitEventTrigger::RaiseSetDown);
    // Designer scripting triggers.
    r.RegisterComponent<CounterTrigger>("CounterTrigger")
        .Hook("Count", &CounterTrigger::Count)
        .Hook("CountSecond", &CounterTrigger::CountSecond);
    r.RegisterComponent<UnitArrivalTrigger>("UnitArrivalTrigger");
    r.RegisterComponent<AreaTrigger>("AreaTrigger");
    r.RegisterComponent<CurveThresholdEvents>("CurveThresholdEvents").Hook("Evaluate", &CurveThresholdEvents::Evaluate);
    r.RegisterComponent<ToggleObjectAction>("ToggleObjectAction").Hook("Switch", &ToggleObjectAction::Switch);
    r.RegisterComponent<MissionEventHub>("MissionEventHub");
    // No include above is named after CampaignObjectDisplay, so its declaration arrives through
    // one of the other headers. Removing an include that looks unused can therefore break this
    // line.
    r.RegisterComponent<CampaignObjectDisplay>("CampaignObjectDisplay");
    r.RegisterComponent<MissionAssetForwarder>("MissionAssetForwarder");
    r.RegisterComponent<FixedRotation>("FixedRotation");
    // The two names are close, and each must stay beside its own method: if both methods have the
    // same signature, a crossed pair would still compile and load by the other route.
    r.RegisterComponent<SceneLoadButtons>("SceneLoadButtons")
        .Hook("LoadScene", &SceneLoadButtons::LoadScene)
        .Hook("LoadSceneDirect", &SceneLoadButtons::LoadSceneDirect);
    r.RegisterComponent<MissionStarter>("MissionStarter");
    r.RegisterComponent<MissionHook>("MissionHook");
}

}  // namespace game
