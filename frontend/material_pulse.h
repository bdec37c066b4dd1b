// MaterialPulse: pulses a value between minimum and maximum at speed units per second, up and
// down, while animating. The UI canvas has no shader materials: the value is the alpha of the
// graphic it drives (the "alpha" property of its colour).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace game {

class MaterialPulse : public engine::Behaviour {
public:
    static constexpr const char* kPropertyName = "alpha";

    float speed = 1.0f;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float current = 0.0f;
    bool rising = false;
    bool animating = true;
    engine::Ref<engine::ui::Graphic> material;
    bool pulseOnStart = false;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("minimum", minimum);
        v("maximum", maximum);
        v("material", material);
        v("pulseOnStart", pulseOnStart);
    }

    void SetValue(float v);
    // Rests at the minimum.
    void StopPulse();
    void StopAtMinimum() { StopPulse(); }
    // From the maximum, animating.
    void Pulse();
    // One frame of frameSeconds.
    void Advance(float frameSeconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
