// SwayingCable and HangingCable: a cable drawn by a line renderer from this object to a far
// end, sagging along gravity by sag (the ends stay put, the middle droops furthest). A swaying
// cable also swings in its own plane as its phase turns at swaySpeed radians per second; a
// hanging one is drawn once at start-up. pointCount must be at least 2 (2 is a straight line);
// a smaller count is refused when the scene is set up and drawn as 2. Without a far end each
// frame logs an error and keeps the last span.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"
#include "platform/render/line_renderer.h"

namespace game {

class HangingCable : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::Transform> farEnd;
    int pointCount = 5;
    float sag = 1.0f;
    engine::Vector3 span{};
    engine::Vector3 gravityDirection{0, -1, 0};

    template <class V>
    void Fields(V& v) {
        v("farEnd", farEnd);
        v("pointCount", pointCount);
        v("sag", sag);
    }

    // Points i of n, without sway: own + span x t + droop x sin(t pi).
    static engine::Vector3 Point(engine::Vector3 own, engine::Vector3 span, engine::Vector3 bend, int i, int n);

protected:
    void Start() override;
    // Span and facing from the far end; false (and an error line) without one.
    bool Aim();
    int Count() const { return pointCount < 2 ? 2 : pointCount; }
};

class SwayingCable : public HangingCable {
public:
    float swayScale = 1.0f;
    float swayX = 1.0f;
    float swayY = 0.5f;
    float swaySpeed = 1.0f;
    float phase = 0.0f;

    template <class V>
    void Fields(V& v) {
        HangingCable::Fields(v);
        v("swayScale", swayScale);
        v("swayX", swayX);
        v("swayY", swayY);
        v("swaySpeed", swaySpeed);
    }

    // Redraws for a frame of seconds.
    void Step(float seconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
