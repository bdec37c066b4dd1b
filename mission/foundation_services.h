// The mission folder's side of the services the foundation declares: the running mission's save
// hooks (MissionSaveHooks) and the map's pointer and token state (MapInputHooks). Called by
// RegisterMissionTypes, so each engine that registers the mission's types has them filled.
#pragma once

namespace game {
void FillFoundationServicesOfMission();
}
