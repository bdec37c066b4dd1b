#include "foundation/audio_manager.h"

#include "foundation/missing_instance.h"

namespace game {

void AudioManager::StopEffectA() {
    if (!instance) {
        LogMissingInstance("AudioManager", "StopEffectA");
        return;
    }
    // The effect sources arrive with the audio manager itself.
}

}  // namespace game
