/*
 * Writes one rendering path value to all listed cameras, and reapplies the saved quality at start.
 */
#include "frontend/rendering_path_switch.h"

#include "frontend/graphics_quality_manager.h"

namespace game {

void RenderingPathSwitch::Start() { GraphicsQualityManager::ApplySaved(); }

void RenderingPathSwitch::UsePlayerSettingsPath() {
    for (const auto& camera : cameras) {
        // Null entries are skipped, so a destroyed camera does no harm.
        if (camera) camera->renderingPath = -1;
    }
}

void RenderingPathSwitch::UseForwardPath() {
    for (const auto& camera : cameras) {
        if (camera) camera->renderingPath = 1;
    }
}

}  // namespace game
