/*
 * Fills the foundation services first, then runs the eight type groups in turn; a new group takes
 * effect only once it is called here.
 */
#include "mission/register_types.h"

#include "mission/foundation_services.h"
#include "mission/register_types_parts.h"

namespace game {

void RegisterMissionTypes() {
    FillFoundationServicesOfMission();
    RegisterMissionMapTypes();
    RegisterMissionScriptingTypes();
    RegisterMissionTokenTypes();
    RegisterMissionPointerTypes();
    RegisterMissionPlacementTypes();
    RegisterMissionReplayTypes();
    RegisterMissionFlowTypes();
    RegisterMissionObjectiveTypes();
}

}  // namespace game
