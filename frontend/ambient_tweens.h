// LoopingMoveTween and TweenSequence: props moved by the tween kit from start-up until they go.
// LoopingMoveTween bobs two targets back and forth for ever by (-2, 2, 0) over a second, one
// with a transform move and one with a getter/setter tween. TweenSequence plays one sequence on
// its target: up to y 2 while turning to (0, 135, 0), then a squash of the y scale to 0.2, with
// a drift of +4 along x over the whole of it, four times back and forth.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace game {

class LoopingMoveTween : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> firstTarget;
    engine::Ref<engine::Transform> secondTarget;

    template <class V>
    void Fields(V& v) {
        v("firstTarget", firstTarget);
        v("secondTarget", secondTarget);
    }

protected:
    void Start() override;
};

class TweenSequence : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

protected:
    void Start() override;
};

}  // namespace game
