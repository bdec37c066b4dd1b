/*
 * Turns elapsed game time into a place on a route and sets the figure on the ground below it.
 * GroundPathFollower adds up distance along its path, while RouteWalker looks its route time up in
 * segments that BuildRoute lays out beforehand; both take the ground from BestGroundHit.
 * RouteWaypointList has to hold its waypoints before RouteWalker::Start runs, and later changes to
 * them show only after another BuildRoute.
 */
#include "frontend/ground_walkers.h"

#include <algorithm>
#include <cmath>

#include "frontend/presentation_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

void CollectWaypoints(engine::GameObject& go, std::vector<engine::Ref<RouteWaypoint>>& out) {
    // An object's own waypoints come before those of its children, depth first, and BuildRoute
    // walks them in this order.
    for (RouteWaypoint* w : go.GetComponents<RouteWaypoint>()) out.emplace_back(*w);
    for (const auto& child : go.children()) CollectWaypoints(*child, out);
}

}  // namespace

std::optional<engine::Vector3> BestGroundHit(engine::Vector3 point) {
    // Starting one unit higher lets a point that lies slightly under the surface still find it.
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(point + engine::Vector3{0, 1, 0}, engine::Vector3::down());
    std::optional<engine::Vector3> best;
    float height = -1000.0f;
    for (const engine::RaycastHit& h : hits) {
        if (h.point.y >= height) {
            height = h.point.y;
            best = h.point;
        }
    }
    return best;
}

void GroundPathFollower::Start() {
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (animator) {
        animator->SetFloat(kSpeedParameter, speed);
        animator->Play(kWalkState);
    }
    if (!path) return;
    // The nearest distance on the path becomes the starting distance, so the figure sets out from
    // where the scene placed it.
    distanceTravelled = path->GetClosestDistanceAlongPath(transform().position());
    transform().SetPosition(path->GetPointAtDistance(distanceTravelled, endOfPath));
}

void GroundPathFollower::Update() { Step(engine::Time::deltaTime()); }

void GroundPathFollower::Step(float seconds) {
    gameSpeed = PresentationGameSpeed();
    // At speed 5 and game speed 2, a frame of 0.1 seconds adds 1 unit. The sum is not folded here;
    // endOfPath decides what a distance beyond the path means.
    distanceTravelled += speed * seconds * gameSpeed;
    if (!path) return;
    pathPoint = path->GetPointAtDistance(distanceTravelled, endOfPath);
    // Without a hit the position stays while distance and facing go on, so the figure reappears
    // further along once ground is found.
    if (const auto hit = BestGroundHit(pathPoint)) transform().SetPosition(*hit);
    const float yaw = path->GetRotationAtDistance(distanceTravelled, endOfPath).yaw();
    transform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    if (animator) animator->SetFloat(kSpeedParameter, speed);
}

void RouteWaypointList::Refresh() {
    waypoints.clear();
    CollectWaypoints(gameObject(), waypoints);
}

void RouteWalker::Start() {
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
    // PlaceOnGround needs both values from the start: a height to ease from and a point to fall
    // back on when the first ray hits nothing.
    shownPosition = groundPoint = transform().position();
    BuildRoute();
}

void RouteWalker::BuildRoute() {
    segments.clear();
    routeLength = 0.0f;
    if (!route) return;
    // A factor of 0 would divide by zero below and a negative one would end a segment before its
    // start, so both count as 1.
    const float factor = speedFactor > 0.0f ? speedFactor : 1.0f;
    for (const engine::Ref<RouteWaypoint>& ref : route->waypoints) {
        const RouteWaypoint* w = ref.get();
        if (!w) continue;
        const engine::Vector3 p = w->transform().position();
        // With waitTime 2, walkLength 6 and a factor of 1.5, the first waypoint gives a wait from
        // 0 to 2 and a walk from 2 to 6.
        if (w->waitTime > 0.0f) {
            segments.push_back({routeLength, routeLength + w->waitTime, p, p, true});
            routeLength += w->waitTime;
        }
        if (w->walkLength > 0.0f) {
            const float end = routeLength + w->walkLength / factor;
            // The direction is used as given, so walkLength is the true distance only for a vector
            // of length 1.
            segments.push_back({routeLength, end, p, p + w->walkDirection * w->walkLength, false});
            routeLength = end;
        }
    }
}

void RouteWalker::Update() { Step(engine::Time::deltaTime()); }

void RouteWalker::Step(float seconds) {
    const auto clock = PresentationGameSpeed();
    if (gameSpeed != clock) {
        gameSpeed = clock;
        if (animator) animator->SetFloat(kSpeedParameter, speedFactor * gameSpeed);
    }
    SetTime(routeTime + seconds * gameSpeed, seconds);
}

void RouteWalker::SetTime(float t, float frameSeconds) {
    // For a route of length 6, a time of 6 stays, 13 becomes 1 and 12 becomes 6.
    if (routeLength > 0.0f && t > routeLength) {
        // What subtracting the length until t <= length leaves: a whole number of routes is
        // the route's end, not its start.
        t = std::fmod(t, routeLength);
        if (t == 0.0f) t = routeLength;
    }
    routeTime = t;
    // Neighbouring segments share a boundary time, and the earlier one wins there.
    const auto it = std::find_if(segments.begin(), segments.end(),
                                 [t](const RouteSegment& s) { return s.start <= t && t <= s.end; });
    if (it == segments.end()) return;
    segmentDirection = it->to - it->from;
    const float span = it->end - it->start;
    const float k = span > 0.0f ? (t - it->start) / span : 0.0f;
    PlaceOnGround(it->from + segmentDirection * k, frameSeconds);
    // A wait has equal ends and so a zero direction; returning here keeps the facing of the last
    // walk.
    if (it->wait) {
        if (animator) animator->SetFloat(kSpeedParameter, 0.1f);
        return;
    }
    const float targetYaw = engine::Quaternion::LookRotation(segmentDirection, engine::Vector3::up()).yaw();
    // Each frame turns by a share of the remaining angle: 0.02 seconds at game speed 1 gives a
    // tenth, and game speed 0 gives no turn.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), engine::Quaternion::Euler(0, targetYaw, 0),
                                                      engine::Mathf::Clamp01(frameSeconds * 5.0f * gameSpeed)));
    if (animator) animator->SetFloat(kSpeedParameter, speedFactor);
}

void RouteWalker::PlaceOnGround(engine::Vector3 point, float frameSeconds) {
    // Without a hit the former ground point stays in use, so x and z stand still.
    if (const auto hit = BestGroundHit(point)) groundPoint = *hit;
    shownPosition.x = groundPoint.x;
    shownPosition.z = groundPoint.z;
    shownPosition.y = engine::Mathf::Lerp(shownPosition.y, groundPoint.y, frameSeconds * 3.0f * gameSpeed);
    transform().SetPosition(shownPosition);
}

}  // namespace game
