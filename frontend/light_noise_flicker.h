// LightNoiseFlicker: one light whose intensity wanders with noise over game time (frame time x
// the mission clock's speed): each frame current = Perlin(speed x time, 0) and the light shines
// at current x maximum. The time starts again at 0 once it has passed 1000 game seconds, so the
// noise input stays small. Restore puts the light back at full intensity (maximum). Without a
// light it logs one error and does nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/light.h"

namespace game {

class LightNoiseFlicker : public engine::Behaviour {
public:
    engine::Ref<engine::Light> light;
    float speed = 0.75f;
    float maximum = 10.0f;
    float time = 0.0f;
    float current = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("light", light);
        v("speed", speed);
        v("maximum", maximum);
    }

    // One frame of gameSeconds (what Update does with the frame's game time).
    void Step(float gameSeconds);
    // light intensity = maximum.
    void Restore();

protected:
    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace game
