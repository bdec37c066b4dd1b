// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/map_overlay_panel.h"
#include "frontend/map_point_marker.h"
#include "frontend/random_spawn_points.h"
#include "frontend/sliding_panel.h"
#include "frontend/ui_drag.h"
#include "platform/core/type_registry.h"

namespace game {

// Hook names belong to the chain they are written in, so the same word can serve several types
// across the groups, such as Show or Apply.
void RegisterFrontendTypes8() {
    auto& r = engine::TypeRegistry::Get();
    // Enter and exit, and press and release, are bound as pairs; Click and ResetHoldTimer are
    // hooks of their own.
    r.RegisterComponent<MapPointMarker>("MapPointMarker")
        .Hook("PointerEnter", &MapPointMarker::PointerEnter)
        .Hook("PointerExit", &MapPointMarker::PointerExit)
        .Hook("Press", &MapPointMarker::Press)
        .Hook("Release", &MapPointMarker::Release)
        .Hook("ResetHoldTimer", &MapPointMarker::ResetHoldTimer)
        .Hook("Click", &MapPointMarker::Click);
    // Opening and blocking are two hooks, so neither is implied by the other here.
    r.RegisterComponent<MapOverlayPanel>("MapOverlayPanel")
        .Hook("SetOpen", &MapOverlayPanel::SetOpen)
        .Hook("SetBlocking", &MapOverlayPanel::SetBlocking);
    r.RegisterComponent<UiDrag>("UiDrag").Hook("BeginDrag", &UiDrag::BeginDrag);
    // SpawnPoint and RandomSpawnPoints are each registered by name, without hooks.
    r.RegisterComponent<SpawnPoint>("SpawnPoint");
    r.RegisterComponent<RandomSpawnPoints>("RandomSpawnPoints");
    r.RegisterComponent<SlidingPanel>("SlidingPanel")
        .Hook("Raise", &SlidingPanel::Raise)
        .Hook("Lower", &SlidingPanel::Lower);
}

}  // namespace game
