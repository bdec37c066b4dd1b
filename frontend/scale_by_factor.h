// ScaleByFactor: sizes its object from a setting (a HUD scale chosen in the options): Apply sets
// the local scale to baseScale x the setting's current float on all three axes. It runs at start
// when applyOnStart is set, and again whenever the object is lifted onto the overlay.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"

namespace game {

class ScaleByFactor : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> factorSetting;
    float baseScale = 1.0f;
    bool applyOnStart = true;

    template <class V>
    void Fields(V& v) {
        v("factorSetting", factorSetting);
        v("baseScale", baseScale);
        v("applyOnStart", applyOnStart);
    }

    // Without a setting: a warning, the scale is left alone.
    void Apply();

protected:
    void Start() override {
        if (applyOnStart) Apply();
    }
};

}  // namespace game
