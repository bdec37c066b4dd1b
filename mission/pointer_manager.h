// PointerManager: the map's pointer state, static for the whole run: what the pointer hovers,
// whether the current touch began over the user interface, the token whose panel is open. (The
// hover ray, cursors and drags come with the map input; for now the state the flags read.)
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MapToken;
class MapClickable;

class PointerManager : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MapToken>> hoveredToken;
    static inline engine::EngineStatic<engine::Ref<MapClickable>> hoveredClickable;
    static inline engine::EngineStatic<bool> pointerOverUi = false;
    // Set while hovering is suspended (a drag or a panel holds the pointer).
    static inline engine::EngineStatic<bool> hoverSuspended = false;

    // True when a token or a clickable object is hovered.
    static bool HasHover() { return static_cast<bool>(hoveredToken) || static_cast<bool>(hoveredClickable); }
    static bool IsPointerOverUi() { return pointerOverUi; }
    // Forgets what is hovered and lifts a suspension; the state is static and outlives scenes, so
    // it is cleared when a mission starts, is restored or paused.
    static void ClearHover() {
        hoverSuspended = false;
        hoveredToken = nullptr;
        hoveredClickable = nullptr;
    }
};

}  // namespace game
