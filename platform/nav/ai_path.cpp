#include "platform/nav/ai_path.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/pathfinding_manager.h"

namespace engine::nav {
namespace {
// The body counts as moved by someone else beyond this (world units).
constexpr float kTeleportTolerance = 1e-4f;
// A destination change below this does not call for a new search.
constexpr float kDestinationTolerance = 1e-5f;
}  // namespace

void AIPath::SetDestination(Vector3 d) {
    const bool changed = !destination_ || (*destination_ - d).sqrMagnitude() > kDestinationTolerance * kDestinationTolerance;
    destination_ = d;
    if (changed && canSearch) SearchPath();
}

void AIPath::ClearDestination() {
    destination_.reset();
    searchedFor_.reset();
}

void AIPath::SearchPath() {
    if (!destination_) return;
    PathfindingManager* manager = PathfindingManager::instance.get();
    if (!manager) return;
    if (request_) manager->pathfinder().Cancel(request_);
    PathQuery query{transform().position(), *destination_, traversableTags, penaltyScale};
    searchedFor_ = destination_;
    lastSearch_ = Time::timeAsDouble();
    if (!phaseDrawn_) {
        // The first search of every agent comes when its order does, often the same frame for a
        // whole group; the periodic searches that follow start at a phase drawn from the seeded
        // generator, so they spread over the frames and a run with the same seed repeats.
        phaseDrawn_ = true;
        if (repathRate > 0.0f) lastSearch_ -= static_cast<double>(Random::Range(0.0f, repathRate));
    }
    request_ = manager->pathfinder().RequestPath(query, Ref<Object>(this), [](Object& agent, const Path& path) {
        static_cast<AIPath&>(agent).OnPathFound(path);
    });
}

void AIPath::OnPathFound(const Path& path) {
    request_ = 0;
    if (!path.found()) {
        hasPath_ = false;
        path_.Clear();
        return;
    }
    path_ = path;  // a copy into the vectors this agent keeps
    hasPath_ = true;
    reached_ = false;
    notified_ = false;
    next_ = path_.points.size() > 1 ? 1 : 0;
}

void AIPath::Teleport(Vector3 position) {
    transform().SetPosition(position);
    lastPosition_ = position;
    hasPath_ = false;
    path_.Clear();
    SearchPath();
}

void AIPath::OnDisable() {
    if (request_) {
        if (PathfindingManager* manager = PathfindingManager::instance.get()) manager->pathfinder().Cancel(request_);
        request_ = 0;
    }
}

void AIPath::Update() {
    const Vector3 here = transform().position();
    if (lastPosition_ && (here - *lastPosition_).sqrMagnitude() > kTeleportTolerance * kTeleportTolerance) {
        // Moved by someone else: the path no longer starts where we are.
        hasPath_ = false;
        path_.Clear();
        SearchPath();
    } else if (canSearch && destination_ && !request_ && Time::timeAsDouble() - lastSearch_ >= repathRate) {
        SearchPath();
    }
    if (canMove && hasPath_) Move(maxSpeed * Time::deltaTime());
    lastPosition_ = transform().position();
    if (hasPath_ && reached_ && !notified_) NotifyEnd();
}

void AIPath::Move(float step) {
    const auto& points = path_.points;
    if (points.empty()) return;
    Vector3 at = transform().position();
    Vector3 heading{};
    while (next_ < points.size() && step > 0.0f) {
        const Vector3 to = points[next_];
        const Vector3 delta = to - at;
        const float distance = delta.magnitude();
        if (distance <= step) {
            // Clamp to the point and carry the rest of the step on.
            at = to;
            step -= distance;
            if (distance > 0.0f) heading = delta;
            ++next_;
        } else {
            at = at + delta * (step / distance);
            heading = delta;
            step = 0.0f;
        }
    }
    if (next_ >= points.size()) {
        at = points.back();
        reached_ = true;
    }
    transform().SetPosition(at);
    heading.y = 0.0f;
    if (enableRotation && heading.sqrMagnitude() > 0.0f) transform().SetRotation(Quaternion::LookRotation(heading));
}

void AIPath::NotifyEnd() {
    notified_ = true;
    if (!receiverComponent_) {
        // Remembered once found, as the kit does.
        for (auto* b : gameObject().GetComponents<Behaviour>()) {
            if (auto* r = dynamic_cast<PathEndReceiver*>(b)) {
                receiverComponent_ = b;
                receiver_ = r;
                break;
            }
        }
    }
    if (receiverComponent_ && receiver_) receiver_->OnPathEnd();
}

void AIDestinationSetter::UpdateDestination() {
    if (!target) return;
    if (!agent_) agent_ = GetComponent<AIPath>();
    if (AIPath* agent = agent_.get()) agent->SetDestination(target->position());
}

}  // namespace engine::nav
