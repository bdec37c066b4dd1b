// LightIntensityController: dims a scene light as a level rises (the unit voice's output, which
// the audio manager sets every frame, 0 to 1): intensity = clamp(maxIntensity - value x factor,
// 0, maxIntensity), so with the defaults the light is at 5 in silence and dark at full level.
// One instance per scene, held in a static slot. At start-up it switches its own object off; it
// runs once the scene switches the object on (the mission's radio traffic begins), and
// ResetLight (on disable) puts the light back to full.
#pragma once

#include "foundation/audio_manager.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/render/light.h"

namespace game {

class LightIntensityController : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<LightIntensityController>> instance;

    engine::Ref<engine::Light> light;
    float maxIntensity = 5.0f;
    float factor = 5.0f;
    float value = 0.0f;
    // Whether start-up switches the object off (the scene switches it on when it should run).
    bool waitForScene = true;

    template <class V>
    void Fields(V& v) {
        v("light", light);
        v("maxIntensity", maxIntensity);
        v("factor", factor);
        v("waitForScene", waitForScene);
    }

    // The instance's value = the argument; nothing without an instance.
    static void SetValue(float v) {
        if (instance) instance->value = v;
    }
    // Intensity from the value now.
    void Apply();
    // Intensity = max intensity.
    void ResetLight();

protected:
    // Becomes the instance and follows the audio manager's unit-voice meter from now on.
    void Awake() override {
        instance = this;
        AudioManager::voiceLevelListener = [](float v) { SetValue(v); };
    }
    void Start() override;
    void Update() override {
        if (light) Apply();
    }
    void OnDisable() override { ResetLight(); }
};

}  // namespace game
