#include "frontend/map_point_marker.h"

#include "mission/map_token_panel.h"
#include "platform/core/game_object.h"

namespace game {

void MapPointMarker::Start() {
    if (!tokenPanel) tokenPanel = gameObject().GetComponentInParent<MapTokenPanel>();
}

MapToken* MapPointMarker::GetLinkedObject(const MapPointMarker* marker) {
    return marker && marker->tokenPanel ? marker->tokenPanel->GetToken() : nullptr;
}

}  // namespace game
