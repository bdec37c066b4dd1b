// RenderingPathSwitch: switches a list of cameras between the rendering path the game's
// settings give (-1) and forward rendering (1), for scenes whose effects need one of them. When
// it starts it applies the saved quality level again (GraphicsQualityManager::ApplySaved), which
// raises the manager's low or high quality event for the scene that just loaded.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace game {

class RenderingPathSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Camera>> cameras;

    template <class V>
    void Fields(V& v) {
        v("cameras", cameras);
    }

    // Every listed camera (those still there) renders as the settings say (-1).
    void UsePlayerSettingsPath();
    // Every listed camera renders forward (1).
    void UseForwardPath();

protected:
    void Start() override;
};

}  // namespace game
