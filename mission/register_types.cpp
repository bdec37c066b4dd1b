#include "mission/register_types.h"

#include "frontend/quick_battle_scene_setup.h"
#include "mission/asset_cycle.h"
#include "mission/index_remap.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/map_grid_corner.h"
#include "mission/map_pen_drawing.h"
#include "mission/map_point.h"
#include "mission/map_point_placer.h"
#include "mission/map_point_registry.h"
#include "mission/replay_controller.h"
#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterMissionTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<SceneRegistry>("SceneRegistry");
    r.RegisterComponent<MapGrid>("MapGrid");
    r.RegisterComponent<UnitEventTrigger>("UnitEventTrigger");
    r.RegisterComponent<MapToken>("MapToken");
    r.RegisterComponent<MapGridCorner>("MapGridCorner");
    r.RegisterComponent<MapPointRegistry>("MapPointRegistry");
    r.RegisterComponent<MapPoint>("MapPoint");
    r.RegisterComponent<MapPointPlacer>("MapPointPlacer")
        .Hook("PlacePoint", &MapPointPlacer::PlacePointHook)
        .Hook("RemovePoint", &MapPointPlacer::RemovePoint)
        .Hook("MovePointHere", &MapPointPlacer::MovePointHere);
    r.RegisterComponent<ReplayController>("ReplayController");
    r.RegisterAsset<AssetCycle>("AssetCycle");
    r.RegisterAsset<IndexRemap>("IndexRemap");
}

}  // namespace game
