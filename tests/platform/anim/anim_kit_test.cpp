// The animation kit: curves, the animator model, the timeline director, Bezier paths and the
// noise seam.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/anim/bezier_path.h"
#include "platform/anim/noise.h"
#include "platform/anim/playable_director.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

TEST(AnimationCurve, HoldsItsEndsAndInterpolatesBetweenKeysInTimeOrder) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 0.75f) << "a linear curve is straight, not eased";
    EXPECT_FLOAT_EQ(line.Evaluate(5), 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Easing starts slowly, so a quarter of the way through time the value is still below a
    // quarter; by symmetry the midpoint is the same as on a straight line.
    EXPECT_LT(ease.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    AnimationCurve unsorted({{1, 10}, {0, 0}});
    EXPECT_FLOAT_EQ(unsorted.Evaluate(0), 0);
    // The returned index is the key's place in time order: 0.5 falls between 0 and 1, although the
    // keys were given in reverse.
    EXPECT_EQ(unsorted.AddKey({0.5f, 3}), 1);
    EXPECT_FLOAT_EQ(unsorted.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(Animator, TakesTheFirstMatchingTransitionAndUsesUpItsTrigger) {
    Engine engine;
    auto& a = GameObject::Create("Prop").AddComponent<Animator>();
    // An empty source state matches any state, and an empty trigger name leaves the float
    // condition to decide alone.
    a.transitions = {{"Closed", "Open", "Open", "", true, 0},
                     {"Open", "Closed", "Close", "", true, 0},
                     {"", "Loud", "", "Level", true, 0.5f}};
    a.Play("Closed");
    a.SetTrigger("Close");
    EXPECT_FALSE(a.Evaluate()) << "no transition leaves Closed on Close";
    EXPECT_TRUE(a.IsTriggerSet("Close")) << "an unused trigger waits";
    a.ResetTrigger("Close");
    a.SetTrigger("Open");
    // The step evaluates the animator by itself; no explicit Evaluate call is needed for the
    // trigger to take effect.
    engine.Step();
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_FALSE(a.IsTriggerSet("Open"));
    a.SetFloat("Level", 0.5f);
    // Level equals the threshold of 0.5 here, and only a value above it counts.
    EXPECT_FALSE(a.Evaluate()) << "conditions are strict";
    a.SetFloat("Level", 0.6f);
    EXPECT_TRUE(a.Evaluate());
    EXPECT_EQ(a.currentState(), "Loud") << "from any state";
    EXPECT_FLOAT_EQ(a.GetFloat("Unknown"), 0);
}

TEST(PlayableDirector, WrapsHoldsOrStopsAtTheEndAndPlaysAtItsRootSpeed) {
    Engine engine;
    auto& d = GameObject::Create("Timeline").AddComponent<PlayableDirector>();
    d.duration = 2;
    d.extrapolationMode = DirectorWrapMode::Loop;
    ASSERT_TRUE(d.playableGraph().IsValid());
    // The root speed scales each advance: 1.5 s at speed 2 is 3 s of timeline, which is 1 s past
    // the duration of 2.
    d.playableGraph().GetRootPlayable(0)->SetSpeed(2.0);
    d.Advance(1.5f);
    EXPECT_NEAR(d.time(), 1.0, 1e-6) << "3 s of timeline wrap to 1";
    d.extrapolationMode = DirectorWrapMode::Hold;
    // This moves 10 s further and is held at the duration, with the director still playing.
    d.Advance(5);
    EXPECT_NEAR(d.time(), 2.0, 1e-6);
    EXPECT_TRUE(d.playing());
    d.extrapolationMode = DirectorWrapMode::None;
    // Running past the end without a wrap mode stops the director, which also invalidates its
    // graph and returns the time to 0. Callers holding a root playable must fetch it again and
    // expect null.
    d.Advance(0.1f);
    EXPECT_FALSE(d.playing());
    EXPECT_FALSE(d.playableGraph().IsValid());
    EXPECT_EQ(d.playableGraph().GetRootPlayable(0), nullptr);
    EXPECT_EQ(d.time(), 0.0);
}

class BezierPathTest : public ::testing::Test {
protected:
    BezierPathTest() {
        // A straight road of 10 units along +x, at x = 10 offset by the object.
        path.transform().SetPosition({10, 0, 0});
        // The outer two points are the ends of one cubic segment and the inner two its handles.
        // All lie on one line, so a point's world x is simply 10 plus its distance.
        path.points = {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}};
    }
    Engine engine;
    BezierPath& path = GameObject::Create("Road").AddComponent<BezierPath>();
};

TEST_F(BezierPathTest, PointsAndRotationsByDistanceWithEachEndRule) {
    EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({14, 3, 1}), 4.0f, 0.05f);
    struct Case {
        float distance;
        EndOfPathInstruction rule;
        float x;
    };
    // Distance 12 overshoots the length of 10 by 2: looping gives 2 (x 12), reversing gives 8 (x
    // 18) and stopping gives 10 (x 20). Distance -2 loops to 8 and stops at 0.
    for (const Case c : {Case{12, EndOfPathInstruction::Loop, 12}, Case{12, EndOfPathInstruction::Reverse, 18},
                         Case{12, EndOfPathInstruction::Stop, 20}, Case{-2, EndOfPathInstruction::Loop, 18},
                         Case{-2, EndOfPathInstruction::Stop, 10}}) {
        EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.rule).x, c.x, 0.05f)
            << c.distance << " rule " << static_cast<int>(c.rule);
    }
    EXPECT_NEAR(path.GetRotationAtDistance(5).yaw(), 90.0f, 0.5f) << "facing +x";
    EXPECT_NEAR(path.GetRotationAtDistance(12, EndOfPathInstruction::Reverse).yaw(), 270.0f, 0.5f)
        << "coming back faces the way back";
}

TEST_F(BezierPathTest, AClosedPathComesBackToItsStartAndTooFewPointsMakeNoPath) {
    path.points = {{0, 0, 0}, {0, 0, 5}, {10, 0, 5}, {10, 0, 0}, {10, 0, -5}, {0, 0, -5}};
    path.closed = true;
    path.Rebuild();
    const float total = path.length();
    // Six points close into two segments whose ends are 10 apart. Both bow outwards, so each is
    // longer than 10.
    EXPECT_GT(total, 20.0f);
    const Vector3 start = path.GetPointAtDistance(0);
    // Measured just short of the full length, so that the end of the last segment is tested and
    // not a distance already wrapped to the start.
    const Vector3 end = path.GetPointAtDistance(total - 1e-4f);
    EXPECT_NEAR(Vector3::Distance(start, end), 0.0f, 1e-2f);
    // Three points are fewer than the four a cubic segment takes.
    path.points.resize(3);
    path.Rebuild();
    EXPECT_EQ(path.length(), 0.0f);
    EXPECT_EQ(path.GetPointAtDistance(3), (Vector3{10, 0, 0})) << "the object's own place";
}

TEST(Noise, AnOverrideAnswersWhileItLivesAndOverridesNest) {
    Engine engine;
    const float real = Noise::Perlin(1.3f, 2.7f);
    EXPECT_FLOAT_EQ(real, Mathf::PerlinNoise(1.3f, 2.7f));
    {
        Noise::Override half([](float, float) { return 0.5f; });
        EXPECT_FLOAT_EQ(Noise::Perlin(1.3f, 2.7f), 0.5f);
        {
            Noise::Override sum([](float x, float y) { return x + y; });
            EXPECT_FLOAT_EQ(Noise::Perlin(1, 2), 3.0f);
        }
        // Ending the inner override brings back the outer one, not the real noise. Overrides must
        // therefore end in the reverse order of their creation, which nested scopes guarantee.
        EXPECT_FLOAT_EQ(Noise::Perlin(1, 2), 0.5f);
    }
    EXPECT_FLOAT_EQ(Noise::Perlin(1.3f, 2.7f), real);
}

}  // namespace
}  // namespace engine
