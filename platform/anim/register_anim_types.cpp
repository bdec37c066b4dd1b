/*
 * Enters the animation components in the type registry under the names scene files use, along with
 * the methods that can be hooked by name.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/bezier_path.h"
#include "platform/anim/playable_director.h"
#include "platform/core/type_registry.h"

namespace engine {

void RegisterAnimTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<Animator>("Animator")
        .Hook("SetTrigger", &Animator::SetTrigger)
        .Hook("ResetTrigger", &Animator::ResetTrigger)
        .Hook("Play", &Animator::Play);
    // Play takes no argument here, while the Animator hook of the same name takes a state.
    r.RegisterComponent<PlayableDirector>("PlayableDirector")
        .Hook("Play", &PlayableDirector::Play)
        .Hook("Stop", &PlayableDirector::Stop)
        .Hook("Pause", &PlayableDirector::Pause);
    r.RegisterComponent<BezierPath>("BezierPath");
}

}  // namespace engine
