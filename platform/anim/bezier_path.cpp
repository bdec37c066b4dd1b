/*
 * Flattens cubic Bezier segments into short straight pieces and answers questions by distance
 * along them. Sampling happens on the first read and is cached until Rebuild, so changed points go
 * unnoticed before that call. A lookup folds its distance with Wrap, which also triggers the
 * sampling, then Locate finds the piece and interpolates. Samples stay in local space and are
 * transformed on each read, while the cumulative lengths are world units measured at sampling
 * time.
 */
#include "platform/anim/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/transform.h"

namespace engine {
namespace {

Vector3 Cubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

}  // namespace

void BezierPath::Rebuild() { sampled_ = false; }

void BezierPath::EnsureSampled() const {
    if (sampled_) return;
    sampled_ = true;
    samples_.clear();
    lengths_.clear();
    if (points.size() < 4) return;
    std::vector<Vector3> p = points;
    // An open path of 7 points has (7 - 1) / 3 = 2 segments. A closed one of 6 has (6 - 3) / 3 + 1
    // = 2, the second ending on the first point, appended again below.
    const std::size_t segments = closed && p.size() >= 6 ? (p.size() - 3) / 3 + 1 : (p.size() - 1) / 3;
    if (closed && p.size() >= 6) p.push_back(p.front());
    const int n = std::max(1, samplesPerSegment);
    samples_.push_back(p[0]);
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t i = s * 3;
        if (i + 3 >= p.size()) break;
        for (int k = 1; k <= n; ++k)
            samples_.push_back(Cubic(p[i], p[i + 1], p[i + 2], p[i + 3], static_cast<float>(k) / static_cast<float>(n)));
    }
    // Moving or turning the object keeps these lengths right, but a change of scale needs a
    // Rebuild.
    const Transform& t = transform();
    lengths_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        lengths_.push_back(lengths_.back() +
                           Vector3::Distance(t.TransformPoint(samples_[i - 1]), t.TransformPoint(samples_[i])));
}

float BezierPath::length() const {
    EnsureSampled();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

float BezierPath::Wrap(float d, EndOfPathInstruction rule) const {
    const float total = length();
    if (total <= 0.0f || !std::isfinite(d)) return 0.0f;
    switch (rule) {
        case EndOfPathInstruction::Loop: {
            // fmod keeps the sign of d: on a path of 10, -3 stays -3 and is then moved up to 7.
            const float m = std::fmod(d, total);
            return m < 0.0f ? m + total : m;
        }
        case EndOfPathInstruction::Reverse: {
            float m = std::fmod(d, 2.0f * total);
            if (m < 0.0f) m += 2.0f * total;
            // The second half of the double length runs backwards: on a path of 10, 13 gives 7.
            return m <= total ? m : 2.0f * total - m;
        }
        case EndOfPathInstruction::Stop:
            return std::clamp(d, 0.0f, total);
    }
    return 0.0f;
}

// Reads the caches without filling them, so Wrap has to run first. The direction is not
// normalised.
void BezierPath::Locate(float d, Vector3& point, Vector3& direction) const {
    const Transform& t = transform();
    if (samples_.size() < 2) {
        point = samples_.empty() ? t.position() : t.TransformPoint(samples_.front());
        direction = Vector3::forward();
        return;
    }
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    std::size_t i = it == lengths_.begin() ? 1 : static_cast<std::size_t>(it - lengths_.begin());
    // At the full length the search runs off the end, and this brings it back to the last piece.
    i = std::min(i, samples_.size() - 1);
    const Vector3 a = t.TransformPoint(samples_[i - 1]);
    const Vector3 b = t.TransformPoint(samples_[i]);
    const float span = lengths_[i] - lengths_[i - 1];
    const float k = span > 0.0f ? std::clamp((d - lengths_[i - 1]) / span, 0.0f, 1.0f) : 0.0f;
    point = Vector3::LerpUnclamped(a, b, k);
    direction = b - a;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction rule) const {
    const float d = Wrap(distance, rule);
    Vector3 p, dir;
    Locate(d, p, dir);
    return p;
}

Quaternion BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction rule) const {
    const float d = Wrap(distance, rule);
    Vector3 p, dir;
    Locate(d, p, dir);
    // Coming back on a reversed path faces the way of travel.
    if (rule == EndOfPathInstruction::Reverse) {
        // Wrap has folded the distance already, so the phase is worked out again: on a path of 10,
        // 13 lies past 10 and the direction flips.
        const float total = length();
        float m = std::fmod(distance, 2.0f * total);
        if (m < 0.0f) m += 2.0f * total;
        if (m > total) dir = -dir;
    }
    return Quaternion::LookRotation(dir, Vector3::up());
}

float BezierPath::GetClosestDistanceAlongPath(Vector3 world) const {
    EnsureSampled();
    if (samples_.size() < 2) return 0.0f;
    const Transform& t = transform();
    float best = std::numeric_limits<float>::infinity();
    float at = 0.0f;
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        const Vector3 a = t.TransformPoint(samples_[i - 1]);
        const Vector3 b = t.TransformPoint(samples_[i]);
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        // Projects the point onto the piece and clamps it to the ends; a piece of no length uses
        // its start.
        const float k = len2 > 0.0f ? std::clamp(Vector3::Dot(world - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = (a + ab * k - world).sqrMagnitude();
        if (dist < best) {
            best = dist;
            at = lengths_[i - 1] + (lengths_[i] - lengths_[i - 1]) * k;
        }
    }
    return at;
}

}  // namespace engine
