#include "mission/map_token.h"

#include "frontend/map_overlay_panel.h"

namespace game {

bool MapToken::IsInteractionBlocked() {
    const MapOverlayPanel* panel = MapOverlayPanel::instance.get();
    return panel && (panel->open || panel->blocking);
}

}  // namespace game
