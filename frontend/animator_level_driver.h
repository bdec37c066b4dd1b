// AnimatorLevelDriver: drives a level-driven animation of the HUD (the command post's voice
// level) from the level that the audio manager meters every frame. Only the level is here so
// far; the component comes with the presentation.
#pragma once

#include "foundation/audio_manager.h"

namespace game {

class AnimatorLevelDriver {
public:
    // Stores the level (0 to 1) that the level-driven presentation reads; the audio manager
    // stores its meter's level there every frame.
    static void SetLevel(float value) { AudioManager::commandVoiceLevel = value; }
    static float level() { return AudioManager::commandVoiceLevel; }
};

}  // namespace game
