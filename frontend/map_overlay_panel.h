// MapOverlayPanel: the HUD panel that can hold the map for itself (the pen views). While it is
// open or holds its blocking flag, the pen draws, token dragging is refused and the map camera
// does not pan (MapToken::IsInteractionBlocked reads it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class MapOverlayPanel : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<MapOverlayPanel>> instance;

    bool open = false;
    bool blocking = false;

    void SetOpen(bool value) { open = value; }
    void SetBlocking(bool value) { blocking = value; }

    template <class V>
    void Fields(V& v) {
        v("open", open);
        v("blocking", blocking);
    }

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
