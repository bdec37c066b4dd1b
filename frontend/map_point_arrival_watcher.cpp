/*
 * Signals when a unit comes near one map point while its destination marker is elsewhere, and when
 * that marker stands on the point. Start fixes the point, the radius and the unit and subscribes
 * to the target's two events; from then on the target's Update drives both checks. Two latches
 * keep the signals from repeating every frame, and the near signal clears the other one's latch.
 */
#include "frontend/map_point_arrival_watcher.h"

#include "foundation/game_state_flags.h"
#include "mission/map_grid.h"
#include "mission/map_point_registry.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace game {
namespace {

MapPointArrivalTarget* FindTarget(engine::GameObject& go) {
    if (auto* t = go.GetComponent<MapPointArrivalTarget>()) return t;
    for (const auto& child : go.children()) {
        if (auto* t = FindTarget(*child)) return t;
    }
    return nullptr;
}

}  // namespace

void MapPointArrivalWatcher::Start() {
    mapScale = MapGrid::GetMapScale();
    scaledRadius = mapScale * radius;
    // Read once: a later move of the point is not followed, and an unregistered point leaves the
    // value as it was.
    if (const auto p = MapPointRegistry::GetPosition(MapPointKey(0, 1))) point = *p;
    MapPointArrivalTarget* target = nullptr;
    for (const auto& scene : engine::Engine::Current().scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (!target) target = FindTarget(*root);
        }
    }
    if (!target || target->disableWatcher) {
        SetEnabled(false);
        return;
    }
    watched = *target;
    unit = target->gameObject().GetComponent<UnitController>();
    if (!unit) return;
    // The listeners hold a Ref and test it, so a check raised after the watcher is gone does
    // nothing.
    const engine::Ref<MapPointArrivalWatcher> self(*this);
    target->onPositionCheck.AddListener([self] {
        if (self) self->CheckPosition();
    });
    target->onMarkerCheck.AddListener([self] {
        if (self) self->CheckMarker();
    });
}

bool MapPointArrivalWatcher::MarkerOnPoint() const {
    const engine::GameObject* marker = unit ? unit->GetDestinationMarker() : nullptr;
    // A squared distance: the marker counts as on the point within 0.00001 world units.
    return marker && (marker->transform().position() - point).sqrMagnitude() < 1e-10f;
}

void MapPointArrivalWatcher::CheckPosition() {
    // While flag 6 is set no latch changes, so a signal held back then can still come later.
    if (nearWithoutMarker || GameStateFlags::GetFlag6() || !watched) return;
    if (engine::Vector3::Distance(watched->transform().position(), point) > scaledRadius) return;
    if (MarkerOnPoint()) return;
    nearWithoutMarker = true;
    markerReached = false;
    engine::Debug::Log("the unit is near the map point without its marker on it");
    if (nearChannel) nearChannel->Raise();
}

void MapPointArrivalWatcher::CheckMarker() {
    if (markerReached || GameStateFlags::GetFlag6()) return;
    if (!MarkerOnPoint()) return;
    markerReached = true;
    engine::Debug::Log("the unit's marker is on the map point");
    if (reachedChannel) reachedChannel->Raise();
}

}  // namespace game
