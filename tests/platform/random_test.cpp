/*
 * Pins down how the random generator behaves from outside: a seed or saved state replays the same
 * sequence, ranges hold at their edges, and scripted values are served before generated ones. The
 * generator is reached through static calls, so its state is shared by the tests, and each test
 * seeds it before drawing. Draws supplies the mixed sequences that the seeding and scripting tests
 * compare for exact equality.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "platform/core/random.h"

namespace engine {
namespace {

// A mix of every kind of draw, so that a sequence compares all of them.
std::vector<float> Draws(int count) {
    // Each round adds four floats, so Draws(50) returns 200. The integers stay below 1000 and
    // convert to float exactly, so comparing them as floats loses nothing.
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::value());
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::insideUnitCircle().x);
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws(50);
    Random::InitState(42);
    EXPECT_EQ(Draws(50), first);
    Random::InitState(43);
    EXPECT_NE(Draws(50), first);

    // The state is saved after Draws(3) has moved the generator off its seed, so restoring it must
    // resume mid-sequence; merely reseeding with 7 would not match.
    Random::InitState(7);
    Draws(3);
    const Random::State saved = Random::state();
    const std::vector<float> after = Draws(10);
    Random::state(saved);
    EXPECT_EQ(Draws(10), after);
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}}, {-3, 0, {-3, -2, -1}}, {5, 6, {5}},
        {5, 5, {5}},       {5, 2, {3, 4, 5}},  // max < min: (max, min]
    };
    Random::InitState(1);
    for (const Case& c : cases) {
        std::set<int> seen;
        // Comparing sets checks both directions: a value outside the range adds an element, and
        // one that is never drawn leaves a gap. With at most three possible values, 2000 draws are
        // ample to meet them all.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
    // The distance between these bounds is 2^32 - 1, which does not fit in an int, so a signed
    // subtraction inside Range would overflow. The excluded end is the second argument in both
    // directions.
    for (int i = 0; i < 2000; ++i) {
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const int inverted = Random::Range(INT_MAX, INT_MIN);
        ASSERT_GT(inverted, INT_MIN);
    }
}

TEST(Random, FloatDrawsStayInsideTheirRanges) {
    Random::InitState(3);
    // The two start at opposite ends of the range, so the first draw replaces them and they then
    // spread outwards.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
        const float inverted = Random::Range(3.0f, -2.0f);
        ASSERT_GE(inverted, -2.0f);
        ASSERT_LE(inverted, 3.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    // Equal bounds leave one possible result, and it must come back exactly, without rounding.
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ScriptedValuesComeFirstUnclampedThenTheGeneratorResumes) {
    Random::InitState(9);
    const std::vector<float> unscripted = Draws(2);

    // Reseeding puts the generator where it stood before unscripted was drawn, so the comparison
    // inside the block shows whether the five scripted draws moved it.
    Random::InitState(9);
    {
        ScriptedRandom script{0.25f, 7.9f, -3.5f, -2.7f, 42.0f};
        EXPECT_EQ(Random::value(), 0.25f);
        EXPECT_EQ(Random::Range(0, 5), 7);             // truncated, not clamped
        EXPECT_EQ(Random::Range(-1.0f, 1.0f), -3.5f);  // as given
        EXPECT_EQ(Random::Range(0, 10), -2);           // towards zero
        EXPECT_EQ(Random::value(), 42.0f);
        EXPECT_EQ(script.remaining(), 0u);
        // Scripted values did not advance the generator: the empty queue gives its sequence.
        EXPECT_EQ(Draws(2), unscripted);
        // Geometric draws never take from the queue.
        script.Push(0.5f);
        (void)Random::onUnitSphere();
        (void)Random::insideUnitCircle();
        EXPECT_EQ(script.remaining(), 1u);
    }
    Random::InitState(9);
    EXPECT_EQ(Draws(2), unscripted);  // the script is gone
}

TEST(Random, ScriptsNestAndRestore) {
    Random::InitState(5);
    const float firstDraw = Random::value();
    // The same seed again makes firstDraw the next generated value, which the inner scope relies
    // on below.
    Random::InitState(5);
    ScriptedRandom outer{1.0f, 2.0f};
    EXPECT_EQ(Random::value(), 1.0f);
    {
        ScriptedRandom inner{10.0f};
        EXPECT_EQ(Random::Range(0.0f, 100.0f), 10.0f);
        // The inner queue is empty: the generator answers, the outer queue is left alone.
        EXPECT_EQ(Random::value(), firstDraw);
        EXPECT_EQ(outer.remaining(), 1u);
    }
    // With the inner script gone, the outer one resumes at its second value, and the integer draw
    // turns 2.0 into 2.
    EXPECT_EQ(Random::Range(0, 100), 2);
    outer.Push(3.5f);
    EXPECT_EQ(Random::value(), 3.5f);
}

}  // namespace
}  // namespace engine
