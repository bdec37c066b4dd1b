// Value types for positions, directions, rotations and colours: Vector2, Vector3, Vector2Int,
// Vector3Int, Quaternion, Color, Color32. Plain aggregates in single precision, as game state is;
// the operations follow the engine the game was designed for (left-handed, y up, z forward,
// angles in degrees). Equality is exact, component by component.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Component-wise product, as the engine defines it for two-dimensional vectors.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }

    // The x-y part becomes a Vector3 with z = 0, as the engine converts implicitly.
    constexpr operator Vector3() const;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector when the magnitude is 1e-5 or less.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // t is clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Moves at most maxDistanceDelta towards target and never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to);
    // The vector shortened to maxLength when longer.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // inDirection mirrored at the line whose normal is inNormal (a unit vector).
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    // The vector rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }

    // Drops z, as the engine converts implicitly.
    constexpr operator Vector2() const { return {x, y}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; the zero vector when the magnitude is 1e-5 or less.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }

    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // t is clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of a and b as vectors from the origin, t clamped to [0, 1]: the
    // direction turns by t of the angle between them and the length goes linearly from |a| to
    // |b|. Opposite directions turn about the vertical axis (so arcs in the x-z plane stay in
    // it); when either vector is zero there is no direction to turn and the result is Lerp.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // Moves at most maxDistanceDelta towards target and never past it; lands exactly on target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, negative when the turn from -> to is clockwise seen along axis
    // (the sign of Dot(axis, Cross(from, to))).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The part of v along onNormal (any length); zero when onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // v minus its part along planeNormal; v itself when planeNormal is zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // The vector shortened to maxLength when longer.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // inDirection mirrored at the plane whose normal is inNormal (a unit vector).
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    // Critically damped approach to target (see Mathf::SmoothDamp), per component.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

constexpr Vector2::operator Vector3() const {
    return {x, y, 0.0f};
}

// Integer grid coordinates (cells, pixels).
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2Int operator*(Vector2Int a, int s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) {
        return a.x == b.x && a.y == b.y;
    }
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    // Per component through Mathf's safe conversions (halves to even for RoundToInt).
    static Vector2Int FloorToInt(Vector2 v);
    static Vector2Int CeilToInt(Vector2 v);
    static Vector2Int RoundToInt(Vector2 v);
};

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator*(Vector3Int a, int s) {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    static Vector3Int FloorToInt(Vector3 v);
    static Vector3Int CeilToInt(Vector3 v);
    static Vector3Int RoundToInt(Vector3 v);
};

// A rotation. Operations that build rotations return unit quaternions; angles are degrees.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Rotation a after rotation b (b is applied first).
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Exact comparison of the four components (q and -q, the same rotation, compare unequal;
    // use Angle to compare rotations).
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    // The inverse of a unit quaternion (its conjugate).
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Scaled to unit length; identity when the length is (nearly) zero.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Rotation by z degrees about z, then x degrees about x, then y degrees about y (all world
    // axes), the engine's order: yaw is applied last.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // The Euler angles (as Euler takes them) of this rotation, each in [0, 360). At straight up
    // or down pitch z is 0 and y carries the whole turn.
    Vector3 eulerAngles() const;
    // Rotation by angle degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation that turns the z axis to forward and the y axis as close to up as possible.
    // Identity when forward is zero; when forward is parallel to up, the shortest turn of the z
    // axis onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation turning direction from to direction to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Angle in degrees (0..180) of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Turns from towards to by at most maxDegreesDelta degrees (never past to).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Units on the flat map turn only about the world y axis.
    // Rotation about y that turns the z axis to the x-z part of direction (identity when that
    // part is zero).
    static Quaternion YawRotation(Vector3 direction);
    // Rotation by degrees about the world y axis (clockwise seen from above, z towards x).
    static Quaternion YawRotation(float degrees) { return AngleAxis(degrees, Vector3::up()); }
    // Heading in degrees [0, 360) of this rotation: 0 faces +z, 90 faces +x (eulerAngles().y).
    float yaw() const { return eulerAngles().y; }
};

struct Color32;

// A colour with float channels, nominally in [0, 1]; alpha 1 is opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    friend constexpr bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(Color p, float s) {
        return {p.r * s, p.g * s, p.b * s, p.a * s};
    }
    friend constexpr Color operator*(float s, Color p) { return p * s; }

    // Channels and alpha interpolated; t clamped to [0, 1].
    static Color Lerp(Color p, Color q, float t);
    static constexpr Color LerpUnclamped(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    // Each channel clamped to [0, 1], times 255, rounded (halves to even).
    operator Color32() const;
};

// A colour with 8-bit channels, as pixels and files store it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(Color32 p, Color32 q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    // Each channel divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
