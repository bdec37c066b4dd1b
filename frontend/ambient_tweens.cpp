/*
 * Both components build their tweens once, in Start, and leave the stepping to the tween kit; an
 * unset target is skipped.
 */
#include "frontend/ambient_tweens.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace game {

namespace tw = engine::tween;

void LoopingMoveTween::Start() {
    tw::Tweens::Init(false, true, tw::LogBehaviour::ErrorsOnly);
    if (firstTarget) tw::Move(*firstTarget, {-2, 2, 0}, 1.0f)->SetRelative().SetLoops(-1, tw::LoopType::Yoyo);
    if (engine::Transform* second = secondTarget.get()) {
        // The lambdas run long after Start, so they hold a Ref: once the transform is gone the
        // getter gives zero and the setter does nothing.
        const engine::Ref<engine::Transform> ref(*second);
        tw::To([ref] { return ref ? ref->position() : engine::Vector3::zero(); },
               [ref](engine::Vector3 p) {
                   if (ref) ref->SetPosition(p);
               },
               engine::Vector3{-2, 2, 0}, 1.0f)
            ->SetRelative()
            .SetLoops(-1, tw::LoopType::Yoyo)
            .SetTarget(second->gameObject());
    }
}

void TweenSequence::Start() {
    if (!target) return;
    engine::Transform& t = *target;
    auto s = tw::Sequence::Create();
    s->Append(tw::MoveY(t, 2.0f, 1.0f));
    s->Join(tw::Rotate(t, {0, 135, 0}, 1.0f));
    s->Append(tw::ScaleY(t, 0.2f, 1.0f));
    // Read before the loops are set, this is one pass: 1 second of move and turn together plus 1
    // of squash, so the drift lasts 2.
    const float sofar = s->Duration(true);
    auto drift = tw::MoveX(t, 4.0f, sofar);
    drift->SetRelative();
    s->Insert(0.0f, drift);
    s->SetLoops(4, tw::LoopType::Yoyo);
}

}  // namespace game
