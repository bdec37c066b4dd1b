// AxisSnapFollower: keeps a unit in line with a target along one axis (mode 0: x, 1: z) by
// teleporting it there whenever it has drifted more than threshold, checked once every interval
// game seconds (frame time x the mission clock's speed), the first check on the first frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {

class AxisSnapFollower : public engine::Behaviour {
public:
    float countdown = 0.0f;
    float interval = 15.0f;
    engine::Ref<engine::Transform> target;
    int mode = 0;
    float threshold = 0.01f;
    engine::Ref<UnitController> unit;

    template <class V>
    void Fields(V& v) {
        v("interval", interval);
        v("target", target);
        v("mode", mode);
        v("threshold", threshold);
    }

    // The check: a teleport onto the target's x (mode 0) or z (mode 1) when beyond threshold.
    void Check();
    // One frame of gameSeconds (frame time x the clock's speed).
    void Advance(float gameSeconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
