/*
 * Sets a uniform local scale from a setting.
 */
#include "frontend/scale_by_factor.h"

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void ScaleByFactor::Apply() {
    if (!factorSetting) {
        engine::Debug::LogWarning(fmt::format("ScaleByFactor on '{}' has no factor setting", gameObject().path()));
        return;
    }
    // Computed from baseScale, not the present scale, so repeated calls don't compound: 1.5 x 0.5
    // gives 0.75.
    const float s = baseScale * factorSetting->GetFloat();
    transform().SetLocalScale({s, s, s});
}

}  // namespace game
