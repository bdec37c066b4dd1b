// Figures that walk at the game's speed and stay on the ground (the menu backdrop's patrol and
// truck). Both follow the mission clock's speed, so they freeze while it is 0 and hurry at the
// fast speed, and both stand on the highest collider hit by a ray straight down from a metre
// above where they should be (no hit: they stay put).
//
// GroundPathFollower rides a Bezier path at speed path units per game second, facing along it
// (yaw only), with the path's end-of-path rule.
//
// RouteWalker walks a list of waypoints: at each a wait of its wait time (the animator's speed
// parameter drops to 0.1), then a walk of walk length along walk direction taking walk length /
// speed factor game seconds. The route time folds back into the route for ever; a route of
// length 0 keeps the walker in place. A waypoint with walk length 0 is a wait, never a division
// by zero.
#pragma once

#include <optional>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/bezier_path.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

// The highest hit at or above -1000 of a ray straight down from point + (0, 1, 0); the last of
// equal heights wins; none without a hit.
std::optional<engine::Vector3> BestGroundHit(engine::Vector3 point);

class GroundPathFollower : public engine::Behaviour {
public:
    static constexpr const char* kSpeedParameter = "Speed";
    static constexpr const char* kWalkState = "Walk";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BezierPath> path;
    engine::EndOfPathInstruction endOfPath = engine::EndOfPathInstruction::Loop;
    float speed = 5.0f;
    float distanceTravelled = 0.0f;
    engine::Vector3 pathPoint{};
    float gameSpeed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("endOfPath", endOfPath);
        v("speed", speed);
    }

    void Step(float seconds);

protected:
    void Start() override;
    void Update() override;
};

class RouteWaypoint : public engine::Behaviour {
public:
    float waitTime = 0.0f;
    float walkLength = 0.0f;
    engine::Vector3 walkDirection{0, 0, 1};

    template <class V>
    void Fields(V& v) {
        v("waitTime", waitTime);
        v("walkLength", walkLength);
        v("walkDirection", walkDirection);
    }
};

class RouteWaypointList : public engine::Behaviour {
public:
    std::vector<engine::Ref<RouteWaypoint>> waypoints;
    // Every RouteWaypoint on the object and its children, in hierarchy order.
    void Refresh();

protected:
    void Awake() override { Refresh(); }
};

struct RouteSegment {
    float start = 0.0f;
    float end = 0.0f;
    engine::Vector3 from{};
    engine::Vector3 to{};
    bool wait = false;
};

class RouteWalker : public engine::Behaviour {
public:
    static constexpr const char* kSpeedParameter = "Speed";

    engine::Vector3 groundPoint{};
    engine::Vector3 shownPosition{};
    engine::Ref<RouteWaypointList> route;
    float speedFactor = 1.0f;
    engine::Ref<engine::Animator> animator;
    engine::Vector3 segmentDirection{};
    std::vector<RouteSegment> segments;
    float gameSpeed = 1.0f;
    float routeTime = 0.0f;
    float routeLength = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("route", route);
        v("speedFactor", speedFactor);
    }

    // The segments of the route's waypoints as they stand.
    void BuildRoute();
    // Shows the walker at route time t (folded into the route), frameSeconds of turning.
    void SetTime(float t, float frameSeconds);
    void PlaceOnGround(engine::Vector3 point, float frameSeconds);
    void Step(float seconds);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
