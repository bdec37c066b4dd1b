/*
 * Turns pointer events on a marker into hover state, panel changes and a grid square for the radio
 * panel. Most handlers act at once, but Press and Release only set the state that Update steps
 * through StepHold. Without a tokenPanel, hovering still reaches the pointer manager but no panel
 * changes.
 */
#include "frontend/map_point_marker.h"

#include <fmt/format.h>

#include "comms/radio_panel.h"
#include "mission/map_grid.h"
#include "mission/map_token_panel.h"
#include "mission/pointer_manager.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void MapPointMarker::Start() {
    if (!tokenPanel) tokenPanel = gameObject().GetComponentInParent<MapTokenPanel>();
}

MapToken* MapPointMarker::GetLinkedObject(const MapPointMarker* marker) {
    return marker && marker->tokenPanel ? marker->tokenPanel->GetToken() : nullptr;
}

void MapPointMarker::PointerEnter() {
    PointerManager::SetHoverSourceA(this);
    if (tokenPanel) tokenPanel->ShowIfHidden();
}

void MapPointMarker::PointerExit() {
    PointerManager::SetHoverSourceA(nullptr);
    if (tokenPanel) tokenPanel->Hide();
}

void MapPointMarker::Press() {
    engine::Debug::Log(fmt::format("map point marker '{}' pressed", gameObject().name()));
    pressed = true;
    // Release leaves the timer as it stands, so each press has to start it from 0.
    holdTimer = 0.0f;
}

void MapPointMarker::Release() {
    engine::Debug::Log(fmt::format("map point marker '{}' released", gameObject().name()));
    pressed = false;
}

void MapPointMarker::Click() {
    engine::Debug::Log(fmt::format("map point marker '{}' clicked", gameObject().name()));
    engine::Vector3 at = transform().position();
    at.y = 0.0f;
    // A place that has no square leaves the radio panel untouched.
    if (const std::optional<GridSquare> square = MapGrid::WorldToSquare(at)) RadioPanel::SetGridSquare(*square);
}

void MapPointMarker::StepHold(float dt) {
    if (!pressed) return;
    // Tested before time is added: with holdTime 1 and steps of 0.25, the fourth step fills the
    // timer and the fifth opens the panel.
    if (holdTimer >= holdTime) {
        if (tokenPanel) tokenPanel->SetOpen(true);
        holdTimer = 0.0f;
    } else {
        holdTimer = engine::Mathf::Clamp(holdTimer + dt, 0.0f, holdTime);
    }
}

void MapPointMarker::Update() { StepHold(engine::Time::deltaTime()); }

}  // namespace game
