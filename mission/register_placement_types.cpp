// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/goal_zone.h"
#include "mission/map_grid_corner.h"
#include "mission/map_point.h"
#include "mission/map_point_placer.h"
#include "mission/map_point_registry.h"
#include "mission/map_token.h"
#include "mission/random_placement.h"
#include "mission/registered_parts.h"
#include "mission/registered_unit.h"
#include "mission/unit_spawner.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterMissionPlacementTypes() {
    auto& r = engine::TypeRegistry::Get();
    // The hook reaches Place directly, past the placeAtStart and restored checks in Start, so a
    // call moves the object again even after a restore. With spawn points, each call takes another
    // point.
    r.RegisterComponent<RandomPlacement>("RandomPlacement").Hook("Place", &RandomPlacement::Place);
    r.RegisterComponent<UnitSpawner>("UnitSpawner");
    r.RegisterComponent<MapGridCorner>("MapGridCorner");
    r.RegisterComponent<MapPointRegistry>("MapPointRegistry");
    r.RegisterComponent<MapPoint>("MapPoint");
    // PlacePoint is bound to PlacePointHook, not to a method of its own name; the other two hooks
    // match their methods.
    r.RegisterComponent<MapPointPlacer>("MapPointPlacer")
        .Hook("PlacePoint", &MapPointPlacer::PlacePointHook)
        .Hook("RemovePoint", &MapPointPlacer::RemovePoint)
        .Hook("MovePointHere", &MapPointPlacer::MovePointHere);
}

}  // namespace game
