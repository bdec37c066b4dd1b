// BezierPath: a smooth path through cubic Bezier segments (a road a vehicle follows). points
// holds, in the object's local space, anchor, handle, handle, anchor, handle, handle, anchor...;
// a closed path joins its last anchor back to the first through two more handles (the last two
// points). The path is sampled into short straight pieces once (again after Rebuild) and read by
// distance along it: the point and the rotation (looking along the path, world up) at a
// distance, and the distance closest to a point. What happens past an end is the caller's rule:
// Loop starts again, Reverse comes back, Stop stays at the end.
//
//     float d = road.GetClosestDistanceAlongPath(truck.position());
//     truck.SetPosition(road.GetPointAtDistance(d + 5, engine::EndOfPathInstruction::Loop));
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class BezierPath : public Behaviour {
public:
    std::vector<Vector3> points;
    bool closed = false;
    int samplesPerSegment = 24;

    template <class V>
    void Fields(V& v) {
        v("points", points);
        v("closed", closed);
        v("samplesPerSegment", samplesPerSegment);
    }

    // Samples the points again (after they changed).
    void Rebuild();
    // World units along the whole path (0 with fewer than 4 points).
    float length() const;
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    // The distance along the path of its point nearest to the world point.
    float GetClosestDistanceAlongPath(Vector3 world) const;
    // A distance brought onto the path by the rule.
    float Wrap(float distance, EndOfPathInstruction rule) const;

private:
    void EnsureSampled() const;
    // World point and direction at a distance already on the path.
    void Locate(float distance, Vector3& point, Vector3& direction) const;

    mutable std::vector<Vector3> samples_;  // local space
    mutable std::vector<float> lengths_;   // cumulative, world units
    mutable bool sampled_ = false;
};

}  // namespace engine
