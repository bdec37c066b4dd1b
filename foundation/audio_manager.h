// AudioManager: the scene's single instance for music, effects, radio voice, mixer volumes and
// snapshots, reached through static calls. A static call without an instance logs an error and
// does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    static inline engine::Ref<AudioManager> instance;

    // Stops effect source A and clears its clip.
    static void StopEffectA();

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
