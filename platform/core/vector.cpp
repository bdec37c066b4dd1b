/*
 * Implements the out-of-line vector, quaternion and colour maths: interpolation, angles,
 * projection, smoothing, and conversion between rotations and Euler angles. The functions keep no
 * state between calls; SmoothDamp alone carries some, through a velocity the caller holds.
 * Rotation builders meet in a few helpers: Euler, YawRotation and the half-turn case of
 * FromToRotation use AngleAxis, while LookRotation builds three axes and hands them to FromBasis.
 * Degenerate input such as a zero axis or direction takes an early exit with a fixed fallback, so
 * later divisions do not see a zero length. Angles enter and leave in degrees and become radians
 * only around the trigonometric calls.
 */
#include "platform/core/vector.h"

#include "platform/core/mathf.h"

namespace engine {

// ---- Vector2 ----

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sqr = d.sqrMagnitude();
    // The sign test is needed because squaring hides it: with a distance of 1 and a delta of -2, 1
    // <= 4 would jump to the target, whereas a negative delta is meant to step away from it. The
    // zero test prevents a division by zero below.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // In double so that very small or very large vectors neither underflow nor overflow.
    const double denominator =
        std::sqrt(static_cast<double>(from.sqrMagnitude()) * to.sqrMagnitude());
    if (denominator < 1e-15) return 0.0f;
    // Rounding can leave the cosine of parallel vectors slightly above 1, where acos would return
    // NaN.
    const double c = Mathf::Clamp(static_cast<float>(Dot(from, to) / denominator), -1.0f, 1.0f);
    return static_cast<float>(std::acos(c)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90, and
    // swapping the two gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    // Comparing squares avoids the square root for vectors already within the limit.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

// ---- Vector3 ----

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    // Direction and length are handled separately. For a = (2, 0, 0), b = (0, 0, 4) and t = 0.5
    // the direction turns 45 degrees and the length becomes 3, giving about (2.12, 0, 2.12); a
    // plain Lerp would give (1, 0, 2), which is shorter.
    const double la = a.magnitude();
    const double lb = b.magnitude();
    if (la < 1e-6 || lb < 1e-6) return LerpUnclamped(a, b, t);
    const double ax = a.x / la, ay = a.y / la, az = a.z / la;
    const double bx = b.x / lb, by = b.y / lb, bz = b.z / lb;
    double c = ax * bx + ay * by + az * bz;
    c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
    const double angle = std::acos(c) * t;
    // The turn happens in the plane of a and a unit vector perpendicular to it towards b.
    double px = bx - ax * c, py = by - ay * c, pz = bz - az * c;
    // With unit inputs this length is the sine of the angle between them, so it vanishes for both
    // equal and opposite directions; the sign of c tells the two apart.
    double pl = std::sqrt(px * px + py * py + pz * pz);
    if (pl < 1e-7) {
        // Same or opposite direction. The same: nothing to turn. Opposite: turn about the
        // vertical axis, or about x when a itself is vertical.
        if (c > 0.0) {
            px = py = pz = 0.0;
        } else {
            const double hx = -az, hz = ax;  // up x a
            const double hl = std::sqrt(hx * hx + hz * hz);
            if (hl > 1e-7) {
                // Having no y component, this perpendicular keeps horizontal arcs horizontal: from
                // (1, 0, 0) to (-1, 0, 0) the halfway direction is (0, 0, 1).
                px = hx / hl, py = 0.0, pz = hz / hl;
            } else {
                px = 0.0, py = az, pz = -ay;  // a is vertical: x axis x a
                pl = std::sqrt(py * py + pz * pz);
                py /= pl, pz /= pl;
            }
        }
    } else {
        px /= pl, py /= pl, pz /= pl;
    }
    const double length = la + (lb - la) * t;
    const double ca = std::cos(angle), sa = std::sin(angle);
    return {static_cast<float>((ax * ca + px * sa) * length), static_cast<float>((ay * ca + py * sa) * length),
            static_cast<float>((az * ca + pz * sa) * length)};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sqr = d.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // Dividing by the distance first makes a unit step direction: from the origin to (3, 0, 4)
    // with a delta of 2, the result is (1.2, 0, 1.6).
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const double denominator =
        std::sqrt(static_cast<double>(from.sqrMagnitude()) * to.sqrMagnitude());
    if (denominator < 1e-15) return 0.0f;
    const double c = Mathf::Clamp(static_cast<float>(Dot(from, to) / denominator), -1.0f, 1.0f);
    return static_cast<float>(std::acos(c)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis only chooses the sign; the size is the full angle between the vectors, not the
    // angle as projected around the axis. About up, turning from +z to +x is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length makes the length of onNormal irrelevant: (3, 4, 0) on (0, 2,
    // 0) gives 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const float sqr = Dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The same spring as Mathf::SmoothDamp, with the speed limit on the whole vector.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a rational function: at x = 1 it gives 0.3683 against 0.3679. It
    // stays between 0 and 1 for any positive x, so large time steps remain stable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the offset caps the speed; the spring then pulls towards current - change, which
    // may lie short of the real target.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Must be computed before currentVelocity is overwritten, since the position step below also
    // needs the old velocity.
    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 result = (current - change) + (change + temp) * decay;
    // Never step past the real target.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        currentVelocity = zero();
    }
    return result;
}

// ---- integer vectors ----

Vector2Int Vector2Int::FloorToInt(Vector2 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}
Vector2Int Vector2Int::CeilToInt(Vector2 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
}
Vector2Int Vector2Int::RoundToInt(Vector2 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
}

Vector3Int Vector3Int::FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
Vector3Int Vector3Int::CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}
Vector3Int Vector3Int::RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

// ---- Quaternion ----

namespace {

// Unit quaternion of the rotation whose matrix has the columns right, up, forward
// (orthonormal). Picks the largest of w, x, y, z to divide by, for accuracy.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // The first index is the row and the second the column, so the off-diagonal differences below
    // carry the rotation's axis and sense.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    // The trace equals 4w² - 1, so this branch means |w| > 0.5 and s = 4w is well away from zero.
    // In the other branches s is four times the component chosen. A half turn about y has trace -1
    // and reaches the y branch with s = 4, giving y = 1 and w = 0.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize({static_cast<float>(x), static_cast<float>(y),
                                  static_cast<float>(z), static_cast<float>(w)});
}

// Angle in degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative angle plus 360 can round up to exactly 360 as a float, which would break the
    // half-open range.
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into 0
    return f;
}

}  // namespace

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const double length =
        std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                  static_cast<double>(axis.z) * axis.z);
    if (length < 1e-20) return identity();
    // Quaternions store half the angle, hence 360 rather than 180: 90 degrees about y gives (0,
    // 0.7071, 0, 0.7071).
    const double half = angle * (3.14159265358979323846 / 360.0);
    const double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s),
            static_cast<float>(axis.z * s), static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // eulerAngles() takes apart exactly this product, so the order here and the formulas there
    // must change together.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Elements of the rotation matrix R = Ry * Rx * Rz used below.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    const double sinX = -m12;
    double ex, ey, ez;
    // Away from the poles cos(x) is positive and cancels in both atan2 ratios. The limit lies
    // about 0.08 degrees from vertical. As asin covers only -90 to 90, other pitches return as an
    // equivalent triple: Euler(120, 0, 0) reads back as (60, 180, 180).
    if (std::fabs(sinX) < 0.999999) {
        ex = std::asin(sinX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; give it all to y.
        ex = sinX > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kDeg), WrapDegrees(ey * kDeg), WrapDegrees(ez * kDeg)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The cross product with the x axis vanishes when a lies along x, so the y axis takes
        // over.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(θ) and 1 + d is 1 + cos(θ), which stand in the ratio
    // sin(θ/2) to cos(θ/2), so normalising yields the half-angle form without trigonometry. Both
    // vanish for opposite directions, which is why that case returns earlier.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    // The order up x forward yields +x for y up and z forward; swapping the operands would mirror
    // the basis. The result is zero when up is zero or parallel to f.
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double d = Dot(a, b);
    double sign = 1.0;
    if (d < 0.0) {  // take the shorter arc
        d = -d;
        sign = -1.0;
    }
    double wa, wb;
    if (d > 0.9995) {
        // Nearly equal: the arc is a line, and sin would lose all precision.
        wa = 1.0 - t;
        wb = t;
    } else {
        // For unit inputs theta is half the rotation angle between a and b. For rotations 90
        // degrees apart it is 45 degrees, and t = 0.5 gives both weights 0.5412.
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // q and -q are the same rotation, so negating b's weight changes the path but not the end
    // point.
    wb *= sign;
    return Normalize(
        {static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
         static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Cheaper than SlerpUnclamped but not uniform in speed: a quarter of the way through a 90
    // degree turn it has covered about 21.6 degrees instead of 22.5.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as zero degrees apart, and the upper bound keeps
    // acos in its domain.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees read as exactly 0, which RotateTowards uses to finish
    // on its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The allowed turn becomes a fraction of the arc: 30 of 90 degrees is t = 1/3. A negative
    // delta gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::YawRotation(Vector3 direction) {
    // Also catches negative zeros, for which atan2 could return 180 degrees instead of 0.
    if (direction.x == 0.0f && direction.z == 0.0f) return identity();
    const double degrees =
        std::atan2(static_cast<double>(direction.x), static_cast<double>(direction.z)) *
        (180.0 / 3.14159265358979323846);
    return AngleAxis(static_cast<float>(degrees), Vector3::up());
}

// ---- Color ----

Color Color::Lerp(Color p, Color q, float t) {
    return LerpUnclamped(p, q, Mathf::Clamp01(t));
}

Color::operator Color32() const {
    const auto channel = [](float c) {
        // Clamping must come before the narrowing cast, which would wrap: 1.5 would become 382 and
        // then 126 instead of 255.
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f));
    };
    return {channel(r), channel(g), channel(b), channel(a)};
}

}  // namespace engine
