// One group of RegisterFrontendTypes(): filled as the components of this group are added; the groups are
// listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "comms/panel/panel_indicators.h"
#include "frontend/map_point_names.h"
#include "frontend/objective_outcome_mark.h"
#include "mission/objective_marker.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterFrontendTypes18() {
    [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<ShowWhileComposing>("ShowWhileComposing");
    r.RegisterComponent<ShowWhileSending>("ShowWhileSending");
    r.RegisterComponent<ShowWhileOnAir>("ShowWhileOnAir");
    r.RegisterComponent<MapPointNames>("MapPointNames");
    r.RegisterComponent<ObjectiveOutcomeMark>("ObjectiveOutcomeMark").Hook("Show", &ObjectiveOutcomeMark::Show);
}

}  // namespace game
