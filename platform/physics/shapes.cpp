/*
 * Answers three geometric questions about world shapes: their axis-aligned bounds, whether two of
 * them overlap, and where a ray enters one. Overlap dispatches on both variant types to a pair
 * test, and the pairs without a closed box test reduce to a squared distance compared with a
 * squared radius. Rays dispatch on the one shape type to a sphere, box or capsule routine. The
 * segment and box-local helpers are shared by both kinds of test. Nothing is kept between calls,
 * and ray distances are true lengths only while the direction has unit length.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A segment of zero length would divide by zero below; returning its one point makes a capsule
    // with equal ends behave as a sphere.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of the two segments).
float SegmentSegmentDist2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float* sOut = nullptr) {
    // Solves for the fractions s and t along the two segments. For (0,0,0)-(4,0,0) and
    // (1,1,0)-(1,3,0), s is 16/64 = 0.25 and t comes out as -0.5, so t is clamped to 0, s is
    // recomputed as 4/16 = 0.25, and the squared distance is 1.
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    // Segments shorter than about 1e-6 count as points, which keeps a and e out of the divisions
    // below.
    if (a <= kEps && e <= kEps) {
        s = t = 0.0f;
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom is near zero and no single s is best, so s starts at 0
            // and the steps below find the matching t.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the earlier s no longer belongs
            // to it and must be projected again from that end.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    // The fraction along the first segment; RayCapsule passes its ray first and reads the closest
    // approach from this.
    if (sOut) *sOut = s;
    const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return Dot(diff, diff);
}

// Projecting onto the axes undoes the box's rotation only because they are orthonormal; scaled
// axes would distort every distance measured here.
Vector3 ToBoxLocal(const BoxShape& box, Vector3 p) {
    const Vector3 d = p - box.centre;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Squared distance from a point in box-local coordinates to the box.
float LocalPointBoxDist2(Vector3 local, Vector3 half) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // How far the point lies past the faces on this axis; within them it adds nothing, so a
        // point inside the box has distance 0. With half (1,1,1), the local point (3,0,2) gives 4
        // + 0 + 1 = 5.
        const float excess = std::fabs(Component(local, i)) - Component(half, i);
        if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
}

float PointBoxDist2(Vector3 p, const BoxShape& box) { return LocalPointBoxDist2(ToBoxLocal(box, p), box.half); }

// The squared distance from the segment to the box is convex along the segment, so a ternary
// search finds its minimum; sixty steps shrink the interval below float resolution.
float SegmentBoxDist2(Vector3 a, Vector3 b, const BoxShape& box) {
    // Moving the two ends is enough: the change of frame keeps straight lines straight and
    // fractions along them equal, so each step can interpolate locally.
    const Vector3 la = ToBoxLocal(box, a);
    const Vector3 lb = ToBoxLocal(box, b);
    auto at = [&](float t) { return LocalPointBoxDist2(Vector3::LerpUnclamped(la, lb, t), box.half); };
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 60; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (at(m1) <= at(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    // The search closes in on an end of the segment without quite reaching it, so both ends are
    // measured as well.
    return std::min({at(0.0f), at(1.0f), at((lo + hi) * 0.5f)});
}

// Separating axis test: two boxes are apart exactly when their projections are disjoint on one of
// 15 axes, namely the three of A, the three of B and the nine cross products of their edges. One
// gap settles the answer, and the strict comparisons let touching boxes overlap.
bool BoxBox(const BoxShape& A, const BoxShape& B) {
    float R[3][3];
    float absR[3][3];
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A.axis[i], B.axis[j]);
            // When two edges are nearly parallel their cross product is nearly zero, and rounding
            // alone could then look like a gap. The small addition widens the radii so that such
            // an axis does not separate the boxes.
            absR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    }
    // The offset between centres is expressed in A's frame, so every later projection needs only t
    // and R.
    const Vector3 tw = B.centre - A.centre;
    const float t[3] = {Dot(tw, A.axis[0]), Dot(tw, A.axis[1]), Dot(tw, A.axis[2])};
    const float a[3] = {A.half.x, A.half.y, A.half.z};
    const float b[3] = {B.half.x, B.half.y, B.half.z};
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float rb = b[j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cross product axis is not normalised: the radii and the distance carry the same
            // length factor, so the comparison still holds.
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

// One overload per unordered pair of shapes, comparing squared lengths to avoid square roots; <=
// makes touching count.
struct OverlapVisitor {
    bool operator()(const SphereShape& s, const SphereShape& o) const {
        const float r = s.radius + o.radius;
        return (s.centre - o.centre).sqrMagnitude() <= r * r;
    }
    bool operator()(const SphereShape& s, const BoxShape& b) const {
        return PointBoxDist2(s.centre, b) <= s.radius * s.radius;
    }
    bool operator()(const SphereShape& s, const CapsuleShape& c) const {
        const float r = s.radius + c.radius;
        return (s.centre - ClosestOnSegment(s.centre, c.a, c.b)).sqrMagnitude() <= r * r;
    }
    bool operator()(const BoxShape& a, const BoxShape& b) const { return BoxBox(a, b); }
    bool operator()(const BoxShape& b, const CapsuleShape& c) const {
        return SegmentBoxDist2(c.a, c.b, b) <= c.radius * c.radius;
    }
    bool operator()(const CapsuleShape& a, const CapsuleShape& b) const {
        const float r = a.radius + b.radius;
        return SegmentSegmentDist2(a.a, a.b, b.a, b.b) <= r * r;
    }
    // Takes the pairs that arrive in the other order, such as capsule and box, and swaps them onto
    // an exact overload, which wins over the template. A new shape type needs an overload for its
    // pairing with every type, itself included, or this would call itself without end.
    template <class X, class Y>
    bool operator()(const X& x, const Y& y) const {
        return (*this)(y, x);
    }
};

// Takes the smaller root of t*t + 2bt + c = 0, which has this form only for a unit direction. With
// radius 1 at the origin and a ray from (0,0,-5) along +z, b is -5, c is 24, disc is 1 and t is 4.
std::optional<ShapeRayHit> RaySphere(const SphereShape& s, Vector3 o, Vector3 d, float maxDistance) {
    const Vector3 m = o - s.centre;
    const float b = Dot(m, d);
    const float c = Dot(m, m) - s.radius * s.radius;
    // c <= 0 means the origin is inside or on the sphere, and b > 0 that the ray points away from
    // its centre; neither counts as a hit.
    if (c <= 0.0f || b > 0.0f) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    const Vector3 p = o + d * t;
    // A sphere of zero radius has no surface normal to divide out, so the normal faces back along
    // the ray.
    return ShapeRayHit{t, p, s.radius > 0.0f ? (p - s.centre) / s.radius : -d};
}

// Slab test in the box's frame: the ray is inside the box where its intervals between the three
// pairs of faces overlap. tmin is the latest entry and tmax the earliest exit.
std::optional<ShapeRayHit> RayBox(const BoxShape& box, Vector3 o, Vector3 d, float maxDistance) {
    const Vector3 lo = ToBoxLocal(box, o);
    const Vector3 ld{Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float oi = Component(lo, i);
        const float di = Component(ld, i);
        const float h = Component(box.half, i);
        // A ray parallel to these faces never crosses them: it misses if it starts outside the
        // slab, otherwise this axis sets no limit.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > h) return std::nullopt;
            continue;
        }
        float t1 = (-h - oi) / di;
        float t2 = (h - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            // The axis entered last is the one whose face the ray hits, so it supplies the normal.
            tmin = t1;
            enterAxis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // A negative tmin means that the origin is already inside or the box lies behind it. enterAxis
    // stays -1 when the direction is near zero on every axis.
    if (enterAxis < 0 || tmin < 0.0f || tmin > maxDistance) return std::nullopt;
    const float sign = Component(ld, enterAxis) > 0.0f ? -1.0f : 1.0f;
    return ShapeRayHit{tmin, o + d * tmin, box.axis[enterAxis] * sign};
}

std::optional<ShapeRayHit> RayCapsule(const CapsuleShape& c, Vector3 o, Vector3 d, float maxDistance) {
    auto dist = [&](float t) {
        const Vector3 p = o + d * t;
        return (p - ClosestOnSegment(p, c.a, c.b)).magnitude();
    };
    if (dist(0.0f) <= c.radius) return std::nullopt;  // starts inside
    // Any entry lies before this length, so the ray can be treated as a finite segment.
    const float reach = (o - c.a).magnitude() + (c.b - c.a).magnitude() + c.radius + 1.0f;
    // The cap also keeps the segment's end finite when maxDistance is infinite.
    const float length = std::min(maxDistance, reach);
    float s = 0.0f;
    const float d2 = SegmentSegmentDist2(o, o + d * length, c.a, c.b, &s);
    if (d2 > c.radius * c.radius) return std::nullopt;
    // The distance falls monotonically from the origin to the closest point: bisect the entry.
    float lo = 0.0f;
    // The closest approach is within the radius and the origin is not, so the surface lies between
    // them. The loop keeps lo outside and hi at or inside it: a ray aimed at the axis 5 units
    // ahead of a capsule of radius 1 narrows 0..5 down to 4.
    float hi = s * length;
    for (int i = 0; i < 60; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (dist(mid) > c.radius ? lo : hi) = mid;
    }
    const Vector3 p = o + d * hi;
    const Vector3 n = (p - ClosestOnSegment(p, c.a, c.b)).normalized();
    return ShapeRayHit{hi, p, n};
}

}  // namespace

Aabb BoundsOf(const WorldShape& shape) {
    if (const auto* s = std::get_if<SphereShape>(&shape)) {
        const Vector3 r{s->radius, s->radius, s->radius};
        return {s->centre - r, s->centre + r};
    }
    if (const auto* b = std::get_if<BoxShape>(&shape)) {
        // Each world extent sums what the three turned half axes reach in that direction. A box
        // with half (1,1,1) turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        Vector3 e{};
        for (int i = 0; i < 3; ++i) {
            const float h = Component(b->half, i);
            e.x += std::fabs(b->axis[i].x) * h;
            e.y += std::fabs(b->axis[i].y) * h;
            e.z += std::fabs(b->axis[i].z) * h;
        }
        return {b->centre - e, b->centre + e};
    }
    // The last alternative is taken without a check, so a further shape type needs its own branch
    // here and in RayIntersect, or std::get throws.
    const auto& c = std::get<CapsuleShape>(shape);
    const Vector3 r{c.radius, c.radius, c.radius};
    return {Vector3::Min(c.a, c.b) - r, Vector3::Max(c.a, c.b) + r};
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) { return std::visit(OverlapVisitor{}, a, b); }

std::optional<ShapeRayHit> RayIntersect(const WorldShape& shape, Vector3 origin, Vector3 direction,
                                        float maxDistance) {
    if (const auto* s = std::get_if<SphereShape>(&shape)) return RaySphere(*s, origin, direction, maxDistance);
    if (const auto* b = std::get_if<BoxShape>(&shape)) return RayBox(*b, origin, direction, maxDistance);
    return RayCapsule(std::get<CapsuleShape>(shape), origin, direction, maxDistance);
}

}  // namespace engine
