// PanelCarousel: the HUD's carousel of pages inside one view. Its static open flag (false at
// program start) says whether the view is shown and the camera has finished blending to it; map
// input is accepted only while it is set (outside the mission editor).
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"

namespace game {

class PanelCarousel : public engine::Behaviour {
public:
    // The carousel's open flag.
    static bool IsOpen() { return open; }
    // Written by the carousel when its view has opened or closed.
    static void SetOpenFlag(bool value) { open = value; }

private:
    static inline engine::EngineStatic<bool> open = false;
};

}  // namespace game
