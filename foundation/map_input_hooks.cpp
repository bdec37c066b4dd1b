/*
 * Builds the starting set of map hooks, each a callable, so callers can invoke them without
 * testing for empty functions.
 */
#include "foundation/map_input_hooks.h"

namespace game {

MapInputHooks MapInputHooks::Unfilled() {
    MapInputHooks h;
    h.pointerOverUi = [] { return false; };
    h.hasHover = [] { return false; };
    h.clearHover = [] {};
    h.tokenInteractionBlocked = [] { return false; };
    h.mapViewOpen = [] { return false; };
    return h;
}

}  // namespace game
