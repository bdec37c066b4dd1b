// MapInputHooks: what the game-state flags and the panels ask of the tactical map's input -- the
// pointer over the UI, a hovered token or clickable and forgetting it, tokens held by an open
// overlay or the pen, and whether the map view of the HUD carousel is open. The mission folder
// fills the pointer and token hooks and the front end the map view's when their types are
// registered; before that the map has no pointer state: nothing hovered or over the UI, tokens
// free, the map view closed (see Unfilled).
//
//     if (mapInputHooks->pointerOverUi()) return true;
//     mapInputHooks->clearHover();              // a panel closed under the pointer
#pragma once

#include <functional>

#include "platform/core/engine_static.h"

namespace game {

struct MapInputHooks {
    // The pointer is over a UI element.
    std::function<bool()> pointerOverUi;
    // The pointer is on a token or a clickable of the map.
    std::function<bool()> hasHover;
    // Forgets the hovered object, token and clickable.
    std::function<void()> clearHover;
    // An open overlay or the pen holds the map: tokens take no interaction.
    std::function<bool()> tokenInteractionBlocked;
    // The HUD carousel shows the map view.
    std::function<bool()> mapViewOpen;

    // The hooks before the folders fill them: false, nothing, false, false.
    static MapInputHooks Unfilled();
};

// The running engine's hooks.
inline engine::EngineStatic<MapInputHooks> mapInputHooks{MapInputHooks::Unfilled()};

}  // namespace game
