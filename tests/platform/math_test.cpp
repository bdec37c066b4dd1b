/*
 * Fixes the numeric contract of Mathf, the vector types, Quaternion and Color, above all at the
 * edges: NaN, infinities, zero vectors, inverted bounds and values outside a range. Many tests
 * walk a table of inputs and expected results. Exact comparison is used where a result must be hit
 * exactly, and a tolerance where roots or trigonometry bring rounding. Angles are in degrees, in a
 * left-handed frame with +y up and +z forward. The tests keep no state between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/mathf.h"
#include "platform/core/vector.h"

namespace engine {
namespace {

// NaN is unequal even to itself, so results are checked with isnan or through the integer or
// colour byte they turn into, not with EXPECT_EQ on the float.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares component by component, so a failure names the axis. The default tolerance suits values
// near 1; Euler angles in the hundreds pass a wider one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q count as equal).
void ExpectSameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) {
    // Comparing the angle between the two avoids a false failure when the components differ only
    // in sign.
    EXPECT_LE(Quaternion::Angle(a, b), degrees)
        << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y
        << "," << b.z << "," << b.w << ")";
}

// ---- Mathf ----

TEST(Mathf, RoundSendsHalvesToEven) {
    struct Case {
        float in;
        float round;
    };
    // 0.49999997 is the largest float below one half: adding 0.5 and flooring would give 1.
    // 8388609 is 2^23 + 1, where floats are already whole and adding 0.5 would round up to
    // 8388610.
    const Case cases[] = {{0.5f, 0},       {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                          {-0.5f, 0},      {-1.5f, -2}, {-2.5f, -2}, {0.49999997f, 0},
                          {2.5000002f, 3}, {-3.7f, -4}, {3.2f, 3},   {8388609.0f, 8388609.0f},
                          {1e30f, 1e30f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.round) << c.in;
        // The integer form has to agree with the float form, even at 1e30, where both sides
        // saturate to INT_MAX.
        EXPECT_EQ(Mathf::RoundToInt(c.in), Mathf::ToInt(c.round)) << c.in;
    }
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
}

TEST(Mathf, FloatToIntIsDefinedForEveryInput) {
    struct Case {
        float in;
        int truncated, floor, ceil, round;
    };
    // Casting NaN or an out-of-range float to int is undefined in C++, so the range has to be
    // tested before the cast. NaN becomes 0 and the rest saturates. 2147483648 is 2^31, one past
    // INT_MAX, while -2147483648 is exactly INT_MIN and still fits.
    const Case cases[] = {
        {kNaN, 0, 0, 0, 0},
        {kInf, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {3e9f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},  // largest float < 2^31
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {2.9f, 2, 2, 3, 3},
        {-2.9f, -2, -3, -2, -3},
        {-0.5f, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // The four conversions part on negative fractions: -2.9 truncates to -2, floors to -3,
        // ceils to -2 and rounds to -3.
        EXPECT_EQ(Mathf::ToInt(c.in), c.truncated) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    }
}

TEST(Mathf, ClampTestsLowerBoundFirstAndAcceptsInvertedBounds) {
    struct Case {
        float value, min, max, expected;
    };
    // The order of the two tests decides the inverted rows: 5 in [10, 0] is below min and gives
    // 10, while 15 is not below 10 but is above 0 and gives 0. std::clamp leaves such bounds
    // undefined, so it is no drop-in replacement.
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        // min > max: below min gives min, anything else gives max.
        {5, 10, 0, 10},
        {-5, 10, 0, 10},
        {15, 10, 0, 0},
        {10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
        // The integer overload runs over the same rows; their values are whole, so the casts lose
        // nothing.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min),
                               static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
}

TEST(Mathf, SignMinMaxAbs) {
    // Zero counts as positive, negative zero included, so multiplying by the sign does not wipe
    // out a value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, -1, 7}), 7);
    // An empty list gives 0 instead of reading a first element that is not there.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // The negation of INT_MIN does not fit an int, so the result saturates.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // Differences lie above -180 and up to 180, so a half turn is reported as +180 from either
    // side. For 0 to 190 the long way is 190 and the short way 190 - 360 = -170; for 0 to 540 one
    // full turn is removed and 180 remains.
    const Case cases[] = {{0, 190, -170}, {0, 180, 180},     {0, -180, 180}, {0, 181, -179},
                          {350, 10, 20},  {10, 350, -20},    {10, -350, 0},  {0, 540, 180},
                          {-720, 45, 45}, {0, 359.5f, -0.5f}};
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.delta, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
    // The start plus half of the short way, 350 + 20 * 0.5 = 360, and the sum is not wrapped back
    // to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);  // lands on target, unwrapped
    // Repeat stays in [0, length) for negative input too, where fmod would give -1. The upper end
    // is excluded, so 7.5, three whole lengths of 2.5, gives 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0.0f);
    // The value runs up to 3 and back down: 4 is one past the turn and gives 2, and 7 is one into
    // the next cycle of 6 and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1.0f);
}

TEST(Mathf, InterpolationAndSteps) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    // Equal ends would divide by zero; the answer is 0 whatever the value.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 25), 1.0f);
    // Reversed ends work as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.5f, 10, 3), 10.0f);
    // A negative step moves away from the target: 5 - 1 = 4.
    EXPECT_EQ(Mathf::MoveTowards(5, 10, -1), 4.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 3), 10.0f);
    // 1.0000001f is the float right after 1, so a difference of one rounding step counts as equal.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0;
    // The velocity is carried from call to call by reference, so a caller needs one variable for
    // each smoothed value.
    float velocity = 0;
    float previous = value;
    // 300 frames of 1/60 second are 5 seconds, more than sixteen times the smoothing time of 0.3,
    // which leaves time to settle within 0.001.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 1.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity));

    // The speed limit bounds each step.
    float limited = 0;
    float v2 = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const float before = limited;
        // With the target far away the speed limit rules: 2 units per second over 0.1 second allow
        // 0.2 per frame, plus a little for rounding.
        limited = Mathf::SmoothDamp(limited, 100.0f, v2, 0.1f, 2.0f, 0.1f);
        EXPECT_LE(limited - before, 2.0f * 0.1f + 1e-4f);
    }
}

TEST(Mathf, SmoothDampPausedFrameKeepsStateFinite) {
    // A frame time of 0 at rest would otherwise make the velocity 0 / 0.
    float velocity = 0;
    EXPECT_EQ(Mathf::SmoothDamp(0.5f, 0.5f, velocity, 0.2f, 0.0f), 0.5f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3.0f;
    // A moving value keeps both its place and its velocity through a paused frame, so the motion
    // carries on in the next real frame below.
    EXPECT_EQ(Mathf::SmoothDamp(0.2f, 0.5f, velocity, 0.2f, 0.0f), 0.2f);
    EXPECT_EQ(velocity, 3.0f);
    EXPECT_GT(Mathf::SmoothDamp(0.2f, 0.5f, velocity, 0.2f, 1.0f / 60.0f), 0.2f);

    Vector3 v3{};
    // The vector form needs the same guard for a frame time of 0.
    const Vector3 p = Vector3::SmoothDamp({1, 2, 3}, {1, 2, 3}, v3, 0.2f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(p, (Vector3{1, 2, 3}));
    EXPECT_EQ(v3, Vector3::zero());
}

TEST(Mathf, PerlinNoiseIsBoundedSmoothAndDeterministic) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 400; ++i) {
        // The samples run from x = -20 to about 34.7, so they cross many lattice cells and cover
        // negative coordinates.
        const float x = i * 0.137f - 20.0f;
        const float y = i * 0.071f + 1.0f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        // A step of 0.001 may change the noise by less than 0.01; a jump at a cell border would
        // break this.
        EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    // A constant would pass the checks in the loop, so the samples also have to spread.
    EXPECT_GT(highest - lowest, 0.3f);
    // Along a line at integer y (the radio noise samples (time, 1)) the noise still varies.
    EXPECT_NE(Mathf::PerlinNoise(0.3f, 1.0f), Mathf::PerlinNoise(1.7f, 1.0f));
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int in, next;
        bool is;
    };
    // Zero passes as a power of two and negative input rounds up to 0. 1 << 30 is the largest
    // power of two that an int can hold.
    const Case cases[] = {{0, 0, true},
                          {1, 1, true},
                          {2, 2, true},
                          {3, 4, false},
                          {1000, 1024, false},
                          {-5, 0, false},
                          {1 << 30, 1 << 30, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.is) << c.in;
    }
}

// ---- vectors ----

TEST(Vector, NormalizeGivesZeroForTinyMagnitudes) {
    // Very short vectors are treated as zero, since dividing by such a length would turn rounding
    // noise into a full-length direction.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero());
    EXPECT_EQ((Vector2{0, 1e-6f}).normalized(), Vector2::zero());
    ExpectNear((Vector3{3, 0, 4}).normalized(), {0.6f, 0, 0.8f});
    Vector3 v{0, -2, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
}

TEST(Vector, AnglesInDegrees) {
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
    // Vectors of length 1e-4 are short but still have a direction. The product of their squared
    // lengths is only 1e-16, so a coarse test for zero would wrongly return 0 here.
    EXPECT_NEAR(Vector3::Angle({1e-4f, 0, 0}, {0, 0, 1e-4f}), 90.0f, 1e-3f);
    // Turning from +z to +x about +y is positive in the left-handed frame.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
                1e-4f);
    // In the plane, counter-clockwise is positive: from +x to +y is +90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector, ProjectionsMovesAndClamps) {
    // The length of the axis must not matter: dot 8 over squared length 4 is 2, and 2 * (0, 2, 0)
    // = (0, 4, 0).
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    // With a zero normal nothing is removed, so projection and remainder still add up to the
    // vector.
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero()), (Vector3{3, 4, 5}));
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});

    // These fractions have no exact binary form, so from + (to - from) can miss the target by a
    // rounding step. A move that reaches the target therefore has to return the target itself.
    const Vector3 from{0.1f, 0, 0.3f};
    const Vector3 to{7.3f, 0, -2.9f};
    ExpectNear(Vector3::MoveTowards(from, to, 1.0f), from + (to - from).normalized());
    EXPECT_EQ(Vector3::MoveTowards(from, to, 100.0f), to);  // exactly, not nearly
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 3}, 5.0f), (Vector2{1, 3}));

    // The length of 50 is cut to 5 with the direction kept; a vector already within the limit
    // comes back unchanged.
    EXPECT_NEAR(Vector3::ClampMagnitude({30, 0, 40}, 5).magnitude(), 5.0f, 1e-5f);
    EXPECT_EQ(Vector3::ClampMagnitude({3, 0, 0}, 5), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3.0f), (Vector3{2, 4, 6}));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 0.5f), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 4, 6}), (Vector3{1, 4, 3}));
    EXPECT_TRUE((Vector3{1, 2, 3}) != (Vector3{1, 2, 4}));
    const Vector3 lifted = Vector2{1, 2};
    EXPECT_EQ(lifted, (Vector3{1, 2, 0}));
    // The vector forms follow Mathf: halves go to even, so 2.5 gives 2, and NaN gives 0.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -0.5f}), (Vector2Int{2, 0}));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, kNaN, 1.9f}), (Vector3Int{-1, 0, 1}));
}

// ---- Quaternion ----

TEST(Vector, SlerpTurnsTheDirectionAndLerpsTheLength) {
    // A quarter turn in the map plane from length 1 to length 3.
    const Vector3 a{1, 0, 0}, b{0, 0, 3};
    ExpectNear(Vector3::Slerp(a, b, 0.0f), a);
    ExpectNear(Vector3::Slerp(a, b, 1.0f), b);
    // Half-way, the length is 2 and the direction 45 degrees, so each component is 2 * sqrt(0.5),
    // about 1.414.
    const float h = 2.0f * std::sqrt(0.5f);
    ExpectNear(Vector3::Slerp(a, b, 0.5f), {h, 0, h});
    // The fraction is clamped to [0, 1], so -1 and 2 give the two ends.
    ExpectNear(Vector3::Slerp(a, b, -1.0f), a);
    ExpectNear(Vector3::Slerp(a, b, 2.0f), b);
    // Same direction: only the length moves.
    ExpectNear(Vector3::Slerp({2, 0, 0}, {4, 0, 0}, 0.25f), {2.5f, 0, 0});
    // Opposite directions turn about the vertical axis: the half-way point stays at height 0.
    const Vector3 m = Vector3::Slerp({2, 0, 0}, {-2, 0, 0}, 0.5f);
    EXPECT_NEAR(m.y, 0.0f, 1e-5f);
    EXPECT_NEAR(m.magnitude(), 2.0f, 1e-5f);
    // Opposite and vertical: still a half-turn of the right length.
    EXPECT_NEAR(Vector3::Slerp({0, 1, 0}, {0, -1, 0}, 0.5f).magnitude(), 1.0f, 1e-5f);
    // A zero vector has no direction: lerp.
    ExpectNear(Vector3::Slerp({0, 0, 0}, {0, 0, 4}, 0.25f), {0, 0, 1});
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Pitch first turns forward down; the yaw applied afterwards leaves down as it is.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    // Roll first turns right up; the yaw leaves up as it is.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Positive pitch looks down, so looking up takes a negative angle.
    ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // The pitches lie below 90 or above 270 because one rotation has several Euler triples, and
    // only triples in the form that eulerAngles returns can be compared number by number.
    const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {45, 270, 0}, {80, 123, 200},
                             {300, 5, 359}, {0, 359.5f, 0}, {89, 10, 10}, {271, 180, 90}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        ExpectNear(back, e, 2e-3f);
        ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(e));
    }
    // Inputs outside [0, 360) come back wrapped.
    ExpectNear(Quaternion::Euler(-10, -90, 370).eulerAngles(), {350, 270, 10}, 2e-3f);
    // Straight down or up: the same rotation, z folded into y.
    for (const Vector3& e : {Vector3{90, 30, 20}, Vector3{270, 200, 15}, Vector3{90, 0, 0}}) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        // At a pitch of 90 or 270, yaw and roll turn about the same vertical line, so only their
        // combination is left. {90, 30, 20} comes back with a yaw of 30 - 20 = 10, and {270, 200,
        // 15} with 200 + 15 = 215.
        EXPECT_EQ(back.z, 0.0f);
        EXPECT_NEAR(back.x, e.x, 1e-2f);
        ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(e), 0.05f);
    }
    const Vector3 e = Quaternion::identity().eulerAngles();
    EXPECT_EQ(e, Vector3::zero());  // never 360, never -0
}

TEST(Quaternion, LookRotationOfAxes) {
    struct Case {
        Vector3 forward;
        float yaw;
    };
    // Yaw is measured from +z towards +x. The last direction is not of unit length, so normalising
    // is covered too.
    const Case cases[] = {{Vector3::forward(), 0},
                          {Vector3::right(), 90},
                          {Vector3::back(), 180},
                          {Vector3::left(), 270},
                          {{1, 0, 1}, 45}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward);
        ExpectNear(q * Vector3::forward(), c.forward.normalized());
        ExpectNear(q * Vector3::up(), Vector3::up());
        ExpectSameRotation(q, Quaternion::Euler(0, c.yaw, 0));
        ExpectSameRotation(Quaternion::YawRotation(c.forward), q);
        // The yaws are compared through DeltaAngle because a result just below 360 is as good as
        // 0.
        EXPECT_NEAR(Mathf::DeltaAngle(q.yaw(), c.yaw), 0.0f, 1e-3f);
    }
    // A zero direction has no heading and gives identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Here the direction is parallel to the default up vector, so the two do not define a side
    // axis. Only the forward axis is checked, which leaves the roll open.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
    // A custom up vector: looking along +x with +z as up rolls the object.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::right(), Vector3::forward());
    ExpectNear(rolled * Vector3::forward(), Vector3::right());
    ExpectNear(rolled * Vector3::up(), Vector3::forward());
}

TEST(Quaternion, YawHelpers) {
    EXPECT_EQ(Quaternion::YawRotation(Vector3{0, 5, 0}), Quaternion::identity());
    // The height is ignored: {-1, 3, 0} flattens to -x, a yaw of 270. A purely vertical direction
    // has no heading and gives identity.
    EXPECT_NEAR(Quaternion::YawRotation(Vector3{-1, 3, 0}).yaw(), 270.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(30, 200, 0).yaw(), 200.0f, 1e-3f);
    ExpectNear(Quaternion::YawRotation(90.0f) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, SlerpLerpAndAngles) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    // Both functions agree at the ends and, by symmetry, at the middle. Other fractions could
    // differ, so the shared loop leaves them out.
    for (auto interpolate : {&Quaternion::Slerp, &Quaternion::Lerp}) {
        ExpectSameRotation(interpolate(a, b, 0), a);
        ExpectSameRotation(interpolate(a, b, 1), b);
        ExpectSameRotation(interpolate(a, b, -1), a);  // clamped
        ExpectSameRotation(interpolate(a, b, 2), b);
        // The shorter arc, whichever sign b has.
        const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
        // The half-way yaw is (10 + 100) / 2 = 55. Blending towards the negated quaternion without
        // turning its sign back would go the long way round.
        ExpectSameRotation(interpolate(a, negB, 0.5f), Quaternion::Euler(0, 55, 0));
    }
    // Without clamping, a fraction of 2 carries on past the end: 10 + 2 * 90 = 190.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 190, 0));
    // Equal ends have no arc between them, so dividing by its sine would fail.
    ExpectSameRotation(Quaternion::Slerp(a, a, 0.5f), a);

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-2f);
    EXPECT_EQ(Quaternion::Angle(a, {-a.x, -a.y, -a.z, -a.w}), 0.0f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 15), Quaternion::Euler(0, 25, 0));
    // The arc is 90 degrees, so a step of 200 reaches the end and has to return b itself, hence
    // the exact comparison.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
    ExpectSameRotation(Quaternion::Inverse(b) * b, Quaternion::identity());
    ExpectNear(Quaternion::Euler(0, 90, 0).normalized() * Vector3::forward(), Vector3::right());
    // A quaternion of length zero cannot be scaled to unit length and becomes identity.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
}

TEST(Quaternion, FromToAndAngleAxis) {
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), {3, 0, 0}) * Vector3::forward(),
               Vector3::right());
    // Opposite directions have a zero cross product, so the axis has to come from elsewhere. Any
    // axis perpendicular to them gives a correct half turn, so only the effect and the angle are
    // checked.
    const Quaternion flip = Quaternion::FromToRotation(Vector3::right(), Vector3::left());
    ExpectNear(flip * Vector3::right(), Vector3::left());
    EXPECT_NEAR(Quaternion::Angle(flip, Quaternion::identity()), 180.0f, 1e-2f);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    // The axis is normalised first, so its length of 7 does not change the turn.
    ExpectSameRotation(Quaternion::AngleAxis(90, {0, 7, 0}), Quaternion::Euler(0, 90, 0));
}

// ---- Color ----

TEST(Color, EightBitConversion) {
    // Channels are clamped before scaling: -1 gives 0 and 1.5 gives 255.
    const Color32 c = Color{1.0f, 0.5f, -1.0f, 1.5f};
    EXPECT_EQ(c, (Color32{255, 128, 0, 255}));  // 127.5 goes to the even 128
    // Each of the 256 byte values has to survive the trip to float and back, or repeated
    // conversion would make colours drift.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        const Color32 original{b, b, b, b};
        EXPECT_EQ(static_cast<Color32>(static_cast<Color>(original)), original);
    }
    // NaN becomes 0, because converting it straight to a byte would be undefined.
    EXPECT_EQ(static_cast<Color32>(Color{kNaN, 0, 0, 1}).r, 0);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    // Alpha is blended like the other channels.
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 0.5f), (Color{0.5f, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace engine
