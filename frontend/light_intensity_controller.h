// LightIntensityController: drives a scene light from a value (0 to 1) that the audio manager
// sets every frame from the unit voice's output. One instance per scene, held in a static slot.
// Only the value and its setter are here so far; the light comes with the presentation.
#pragma once

#include "foundation/audio_manager.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class LightIntensityController : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<LightIntensityController>> instance;

    float value = 0.0f;

    // The instance's value = the argument; nothing without an instance.
    static void SetValue(float v) {
        if (instance) instance->value = v;
    }

protected:
    // Becomes the instance and follows the audio manager's unit-voice meter from now on.
    void Awake() override {
        instance = this;
        AudioManager::voiceLevelListener = [](float v) { SetValue(v); };
    }
};

}  // namespace game
