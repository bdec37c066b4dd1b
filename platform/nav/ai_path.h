// AIPath: the path-following agent on a moving body. It searches a path to its destination
// through the active PathfindingManager (at once when the destination moves or the body is moved
// by someone else, and again every `repathRate` seconds of game time; the first of those periodic
// searches comes after a part of `repathRate` drawn from engine::Random at the agent's first
// search, so that agents ordered together do not all search again in one frame), walks the path at up
// to `maxSpeed` world units per second of game time, turns towards its travel, ends exactly on
// the path's last point, and then tells a PathEndReceiver on its object, once per path.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/nav/path_end_receiver.h"
#include "platform/nav/path_search.h"
#include "platform/nav/pathfinder.h"

namespace engine::nav {

class AIPath : public Behaviour {
public:
    float maxSpeed = 1.0f;
    float repathRate = 0.5f;
    bool canMove = true;
    bool canSearch = true;
    bool enableRotation = true;
    std::uint32_t traversableTags = kAllTags;
    float penaltyScale = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("maxSpeed", maxSpeed);
        v("repathRate", repathRate);
        v("canMove", canMove);
        v("canSearch", canSearch);
        v("enableRotation", enableRotation);
        v("traversableTags", traversableTags);
        v("penaltyScale", penaltyScale);
    }

    std::optional<Vector3> destination() const { return destination_; }
    void SetDestination(Vector3 d);
    void ClearDestination();

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return request_ != 0; }
    // The agent stands on the last point of its current path.
    bool reachedEndOfPath() const { return hasPath_ && reached_; }
    // The current path's points and nodes (empty without a path).
    const std::vector<Vector3>& pathPoints() const { return path_.points; }
    const std::vector<PathNode>& pathNodes() const { return path_.nodes; }
    const Path& path() const { return path_; }

    // Asks for a path to the destination now (the answer arrives at the start of a frame).
    void SearchPath();
    // Puts the body at a place and drops the current path; a new search follows.
    void Teleport(Vector3 position);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void OnPathFound(const Path& path);
    void Move(float step);
    void NotifyEnd();

    std::optional<Vector3> destination_;
    std::optional<Vector3> searchedFor_;
    Path path_;
    bool hasPath_ = false;
    bool reached_ = false;
    bool notified_ = false;
    std::size_t next_ = 0;
    PathRequestId request_ = 0;
    double lastSearch_ = -1e30;
    bool phaseDrawn_ = false;
    std::optional<Vector3> lastPosition_;
    Ref<Behaviour> receiverComponent_;
    PathEndReceiver* receiver_ = nullptr;
};

// Copies a target's position into the agent's destination.
class AIDestinationSetter : public Behaviour {
public:
    Ref<Transform> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

    // Sets the agent on this object to head for the target's position.
    void UpdateDestination();

protected:
    void Update() override { UpdateDestination(); }

private:
    // The agent, remembered once found (looked up again once it is gone).
    Ref<AIPath> agent_;
};

}  // namespace engine::nav
