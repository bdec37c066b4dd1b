// Single-precision maths with the engine's semantics, as static members of Mathf: game code
// calls Mathf::Clamp, Mathf::RoundToInt, Mathf::SmoothDamp ... exactly where the engine's would.
// The points where the engine differs from <cmath> are deliberate: Sign(0) is 1, rounding sends
// halves to the even integer, float-to-int conversion never has undefined behaviour, Clamp tests
// the lower bound first and accepts min > max.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    // The smallest positive float (a denormal), as the engine's Mathf.Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;

    static float Abs(float f) { return std::fabs(f); }
    // INT_MIN has no positive counterpart and gives INT_MAX.
    static constexpr int Abs(int v) {
        return v >= 0
                   ? v
                   : (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v);
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Smallest / largest of the values; 0 for an empty list.
    static constexpr float Min(std::initializer_list<float> values);
    static constexpr int Min(std::initializer_list<int> values);
    static constexpr float Max(std::initializer_list<float> values);
    static constexpr int Max(std::initializer_list<int> values);
    // 1 for zero and positive values, -1 for negative ones (and NaN).
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest integer, halves to the even one (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0).
    // Independent of the floating-point rounding mode.
    static float Round(float f);
    // Truncation towards zero that is defined for every input: NaN gives 0, values at or beyond
    // the int range (infinities included) saturate to INT_MAX / INT_MIN.
    static int ToInt(float f);
    static int FloorToInt(float f) { return ToInt(Floor(f)); }
    static int CeilToInt(float f) { return ToInt(Ceil(f)); }
    static int RoundToInt(float f) { return ToInt(Round(f)); }

    // value < min gives min, else value > max gives max, else value. With min > max this yields
    // min for value < min and max otherwise; it never asserts.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // a + (b - a) * t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The t in [0, 1] at which Lerp(a, b, t) gives value; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Like Lerp, but along the shorter way round the circle (degrees).
    static float LerpAngle(float a, float b, float t);
    // current moved by at most maxDelta towards target, never past it (a negative maxDelta
    // moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    // MoveTowards for angles in degrees, along the shorter way round; the result is not wrapped.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    // t bouncing between 0 and length.
    static float PingPong(float t, float length);
    // True when a and b differ by less than a millionth of the larger magnitude (or by a few
    // denormals near zero).
    static bool Approximately(float a, float b);
    // Hermite interpolation from -> to with t clamped to [0, 1] (ease in and out).
    static float SmoothStep(float from, float to, float t);

    // Critically damped approach of current to target, reaching it in about smoothTime seconds
    // (at least 0.0001). currentVelocity is the caller's state, updated by every call; maxSpeed
    // limits the speed; deltaTime is the frame time, passed explicitly (there is no hidden
    // clock). Never overshoots target. A deltaTime of 0 or less changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // SmoothDamp without a speed limit. Note the fifth argument is the frame time.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

    // Two-dimensional gradient noise in [0, 1]: smooth, deterministic, period 256 on each axis.
    static float PerlinNoise(float x, float y);

    // Smallest power of two >= value (value itself when it is one); 0 for 0 and negative
    // values; values above 2^30 wrap to INT_MIN as in the engine's 32-bit arithmetic.
    static int NextPowerOfTwo(int value);
    // True for powers of two and, as in the engine, for 0.
    static constexpr bool IsPowerOfTwo(int value) {
        const unsigned v = static_cast<unsigned>(value);
        return (v & (v - 1u)) == 0u;
    }
};

constexpr float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v < m ? v : m;
    return m;
}
constexpr int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
}
constexpr float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v > m ? v : m;
    return m;
}
constexpr int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
}

}  // namespace engine
