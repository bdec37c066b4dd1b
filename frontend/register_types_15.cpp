// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
// Scene effects and ambient behaviours.
#include "frontend/register_types_groups.h"

#include "frontend/ambient_tweens.h"
#include "frontend/animator_level_driver.h"
#include "frontend/cables.h"
#include "frontend/curve_alpha_effect.h"
#include "frontend/event_relay.h"
#include "frontend/ground_walkers.h"
#include "frontend/light_flicker.h"
#include "frontend/light_intensity_controller.h"
#include "frontend/self_destroy.h"
#include "frontend/timeline_speed_sync.h"
#include "platform/core/type_registry.h"

namespace game {

// Each type is registered on its own even where one header declares several, so a class added to
// such a header also needs a line here.
void RegisterFrontendTypes15() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<LightFlicker>("LightFlicker");
    r.RegisterComponent<ParticleFlicker>("ParticleFlicker");
    r.RegisterComponent<LightIntensityController>("LightIntensityController")
        .Hook("ResetLight", &LightIntensityController::ResetLight);
    // Close and CloseAndRelease are different hooks with similar names, and swapping the strings
    // would still compile.
    r.RegisterComponent<AnimatorLevelDriver>("AnimatorLevelDriver")
        .Hook("Open", &AnimatorLevelDriver::Open)
        .Hook("Close", &AnimatorLevelDriver::Close)
        .Hook("CloseAndRelease", &AnimatorLevelDriver::CloseAndRelease)
        .Hook("Finish", &AnimatorLevelDriver::Finish);
    // CurveAlphaEffect is a different type from group 12's CurveAlphaAnimator, and the hooks
    // differ too: this one offers PlayForward and PlayBackward, the other a single Play.
    r.RegisterComponent<CurveAlphaEffect>("CurveAlphaEffect")
        .Hook("Toggle", &CurveAlphaEffect::Toggle)
        .Hook("PlayForward", &CurveAlphaEffect::PlayForward)
        .Hook("PlayBackward", &CurveAlphaEffect::PlayBackward);
    r.RegisterComponent<TimelineSpeedSync>("TimelineSpeedSync");
    // The member is registered separately from TimelineSpeedSync, because registering one type
    // does not register another it works with.
    r.RegisterComponent<TimelineSpeedMember>("TimelineSpeedMember");
    r.RegisterComponent<EventRelay>("EventRelay")
        .Hook("RaiseFirst", &EventRelay::RaiseFirst)
        .Hook("RaiseSecond", &EventRelay::RaiseSecond);
    r.RegisterComponent<LoopingMoveTween>("LoopingMoveTween");
    r.RegisterComponent<TweenSequence>("TweenSequence");
    r.RegisterComponent<SwayingCable>("SwayingCable");
    r.RegisterComponent<HangingCable>("HangingCable");
    r.RegisterComponent<GroundPathFollower>("GroundPathFollower");
    r.RegisterComponent<RouteWaypoint>("RouteWaypoint");
    // Of the route types here, only the waypoint list has a hook; RouteWaypoint and RouteWalker
    // are registered by name alone.
    r.RegisterComponent<RouteWaypointList>("RouteWaypointList").Hook("Refresh", &RouteWaypointList::Refresh);
    r.RegisterComponent<RouteWalker>("RouteWalker");
    r.RegisterComponent<SelfDestroyTimer>("SelfDestroyTimer");
    // Here DestroySelf is the component and Destroy its method, while in group 13 DestroySelf is a
    // method of the component SelfDestroy.
    r.RegisterComponent<DestroySelf>("DestroySelf").Hook("Destroy", &DestroySelf::Destroy);
    r.RegisterComponent<Rotator>("Rotator");
}

}  // namespace game
