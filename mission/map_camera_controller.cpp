#include "mission/map_camera_controller.h"

#include "platform/core/mathf.h"

namespace game {

void MapCameraController::CentreOn(float x, float /*y*/, float z) {
    if (!instance || !instance->mapCamera) return;
    const MapCameraController& c = *instance;
    engine::Transform& camera = *c.mapCamera;
    camera.SetPosition({engine::Mathf::Clamp(x, c.clampMin.x, c.clampMax.x), camera.position().y,
                        engine::Mathf::Clamp(z, c.clampMin.z, c.clampMax.z)});
}

}  // namespace game
