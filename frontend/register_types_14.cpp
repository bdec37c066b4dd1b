// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
// The cameras and the map-side presentation.
#include "frontend/register_types_groups.h"

#include "frontend/approach_side_trigger.h"
#include "frontend/camera_shake.h"
#include "frontend/edge_look_around.h"
#include "frontend/heli_no_landing_zone.h"
#include "frontend/impact_effects.h"
#include "frontend/keep_world_scale.h"
#include "frontend/letterbox_camera.h"
#include "frontend/map_point_arrival_watcher.h"
#include "frontend/route_line.h"
#include "frontend/token_distance_label.h"
#include "platform/core/type_registry.h"

namespace game {

// Registers the camera and map types; those without a Hook are known by their type name only.
void RegisterFrontendTypes14() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<LetterboxCamera>("LetterboxCamera").Hook("ApplyRatio", &LetterboxCamera::ApplyRatio);
    // Shake is overloaded, so its bare address would be ambiguous. The cast picks the version
    // without parameters; the other overloads are not exposed by this hook.
    r.RegisterComponent<CameraShake>("CameraShake").Hook("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
    r.RegisterComponent<EdgeLookAround>("EdgeLookAround")
        .Hook("StoreRestRotation", &EdgeLookAround::StoreRestRotation)
        .Hook("ResetToRest", &EdgeLookAround::ResetToRest);
    r.RegisterComponent<RouteLine>("RouteLine").Hook("Clear", &RouteLine::Clear);
    r.RegisterComponent<KeepWorldScale>("KeepWorldScale");
    r.RegisterComponent<TokenDistanceLabel>("TokenDistanceLabel").Hook("Refresh", &TokenDistanceLabel::Refresh);
    r.RegisterComponent<ApproachSideTrigger>("ApproachSideTrigger");
    r.RegisterComponent<HeliNoLandingZone>("HeliNoLandingZone");
    // The arrival target and the watcher below are two separate components, and each needs its own
    // registration. The target has no header named after it, so the include it depends on is easy
    // to remove by mistake.
    r.RegisterComponent<MapPointArrivalTarget>("MapPointArrivalTarget");
    r.RegisterComponent<MapPointArrivalWatcher>("MapPointArrivalWatcher");
    r.RegisterComponent<ImpactEffects>("ImpactEffects");
}

}  // namespace game
