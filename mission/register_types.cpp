#include "mission/register_types.h"

#include "mission/register_types_parts.h"

namespace game {

void RegisterMissionTypes() {
    RegisterMissionMapTypes();
    RegisterMissionScriptingTypes();
    RegisterMissionTokenTypes();
    RegisterMissionPointerTypes();
    RegisterMissionPlacementTypes();
    RegisterMissionReplayTypes();
    RegisterMissionFlowTypes();
}

}  // namespace game
