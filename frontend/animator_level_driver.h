// AnimatorLevelDriver: drives a level-driven animation of the HUD (the command post's voice
// level) from a static level that the audio manager sets every frame. Only the static level is
// here so far; the component comes with the presentation.
#pragma once

#include "platform/core/engine_static.h"

namespace game {

class AnimatorLevelDriver {
public:
    // Stores the level (0 to 1) that the level-driven presentation reads.
    static void SetLevel(float value) { level_ = value; }
    static float level() { return level_; }

private:
    static inline engine::EngineStatic<float> level_ = 0.0f;
};

}  // namespace game
