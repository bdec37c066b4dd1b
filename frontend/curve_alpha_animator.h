// CurveAlphaAnimator: fades a UI graphic along a curve of alpha over time. It rests at the
// curve's end until Play starts the curve again from its beginning; the value at exactly the
// last key is never applied (the last frame applies the value just before it).
#pragma once

#include <algorithm>

#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"

namespace game {

class CurveAlphaAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Graphic> graphic;
    engine::AnimationCurve curve;
    float time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("graphic", graphic);
        v("curve", curve);
    }

    void Play() { time = 0.0f; }
    // One frame of frameSeconds.
    void Advance(float frameSeconds) {
        const float end = curve.lastTime();
        if (time >= end) return;
        if (engine::ui::Graphic* g = graphic.get()) g->color.a = curve.Evaluate(time);
        time = std::clamp(time + frameSeconds, 0.0f, end);
    }

protected:
    void Start() override { time = curve.lastTime(); }
    void Update() override { Advance(engine::Time::deltaTime()); }
};

}  // namespace game
