// CurveAlphaEffect: fades a UI graphic along an alpha curve, forwards or backwards over
// duration seconds (unscaled by the mission clock: the engine's frame time), raising timed
// events as it passes them. state: 0 forward, 1 backward, 2 stopped (the rest state). A forward
// event fires when time <= its time < next time, a backward one when next time < its time <=
// time, so an event at the duration never fires forwards and one at 0 never backwards.
#pragma once

#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace game {

struct CurveEvent {
    float time = 0.0f;
    engine::Event<> event;
    int direction = 0;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("event", event);
        v("direction", direction);
    }
};

class CurveAlphaEffect : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Graphic> graphic;
    engine::Color colour{1, 1, 1, 1};
    engine::AnimationCurve curve;
    int state = 2;
    int lastDirection = 2;
    float time = 0.0f;
    float nextTime = 0.0f;
    float duration = 0.0f;
    std::vector<CurveEvent> events;

    template <class V>
    void Fields(V& v) {
        v("graphic", graphic);
        v("curve", curve);
        v("duration", duration);
        v("events", events);
    }

    void Toggle();
    void PlayForward();
    void PlayBackward();
    // One frame of seconds.
    void Step(float seconds);
    void Apply();
    void FireCrossedEvents();

protected:
    void Update() override;
};

}  // namespace game
