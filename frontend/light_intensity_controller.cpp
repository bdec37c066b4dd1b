/*
 * Dims the light by the current level and restores it on request.
 */
#include "frontend/light_intensity_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace game {

void LightIntensityController::Start() {
    if (waitForScene) {
        waitForScene = false;
        gameObject().SetActive(false);
    }
}

// The caller must make sure the light exists, as Update does. By default, level 0.4 gives 5 - 2 =
// 3.
void LightIntensityController::Apply() {
    light->intensity = std::clamp(maxIntensity - value * factor, 0.0f, maxIntensity);
}

void LightIntensityController::ResetLight() {
    if (light) light->intensity = maxIntensity;
}

}  // namespace game
