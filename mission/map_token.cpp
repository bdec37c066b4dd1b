#include "mission/map_token.h"

#include "frontend/map_overlay_panel.h"
#include "mission/scene_registry.h"

namespace game {

bool MapToken::IsInteractionBlocked() {
    const MapOverlayPanel* panel = MapOverlayPanel::instance.get();
    return panel && (panel->open || panel->blocking);
}

void MapToken::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MapToken");
    registry->RegisterMapToken(*this);
}

}  // namespace game
