// The tween kit: relative yoyo loops, getter/setter tweens, sequences, pauses and targets that go.
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine::tween {
namespace {

// Compares component by component with a tolerance of 0.001, because positions come out of summed
// frame times and are rarely exact.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The engine is declared before the prop because members are built in that order, and an object
// can only be created while an engine exists.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    Transform& prop = GameObject::Create("Prop").transform();
};

TEST_F(TweenTest, ARelativeYoyoLoopGoesThereAndBackForEver) {
    prop.SetPosition({1, 0, 0});
    // The target is an offset here: from {1, 0, 0} by {-2, 2, 0} ends at {-1, 2, 0}. One loop is
    // 60 frames, so frame 90 is half-way back and frame 120 is at the start.
    Move(prop, {-2, 2, 0}, 1.0f)->SetRelative().SetLoops(-1, LoopType::Yoyo);
    engine.Step(60);  // from the first frame on
    ExpectNear(prop.position(), {-1, 2, 0});
    engine.Step(30);
    ExpectNear(prop.position(), {0, 1, 0});
    engine.Step(30);
    ExpectNear(prop.position(), {1, 0, 0});
    engine.Step(600);
    EXPECT_EQ(Tweens::PlayingCount(), 1) << "an endless loop never completes";
}

TEST_F(TweenTest, AGetterSetterTweenIncrementalLoopsAndAPause) {
    float value = 1.0f;
    auto t = To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f);
    // Each incremental loop starts where the last one ended, so the value runs from 1 to 3 and
    // then from 3 to 5. After 90 unpaused frames it is half-way through the second loop, at 4.
    t->SetLoops(2, LoopType::Incremental);
    engine.Step(30);
    EXPECT_NEAR(value, 2.0f, 1e-3f);
    Time::SetTimeScale(0.0f);
    engine.Step(100);
    EXPECT_NEAR(value, 2.0f, 1e-3f) << "scaled time holds a tween in a pause";
    Time::SetTimeScale(1.0f);
    engine.Step(60);
    EXPECT_NEAR(value, 4.0f, 1e-3f) << "the second loop adds the change again";
    engine.Step(60);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, ASequenceAppendsJoinsAndInsertsOnOneTimelineAndLoopsBackAndForth) {
    auto s = Sequence::Create();
    s->Append(MoveY(prop, 2, 1)).Join(Rotate(prop, {0, 135, 0}, 1)).Append(ScaleY(prop, 0.2f, 1));
    // Duration() is read before SetLoops, so it is still the 2 s of a single pass: one second of
    // move and turn together, then one of scaling. Read after SetLoops it would be 8 s, and the
    // drift would be too slow.
    auto drift = MoveX(prop, 4, s->Duration());
    drift->SetRelative();
    s->Insert(0, drift);
    s->SetLoops(4, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(s->Duration(false), 2.0f);
    EXPECT_FLOAT_EQ(s->Duration(), 8.0f);
    EXPECT_EQ(Tweens::PlayingCount(), 1) << "the sequence plays its tweens";
    s->Goto(1.0f);
    ExpectNear(prop.position(), {2, 2, 0});
    EXPECT_NEAR(prop.rotation().yaw(), 135.0f, 0.01f);
    EXPECT_NEAR(prop.localScale().y, 1.0f, 1e-4f) << "the scale waits for its turn";
    s->Goto(2.0f);
    ExpectNear(prop.position(), {4, 2, 0});
    EXPECT_NEAR(prop.localScale().y, 0.2f, 1e-4f);
    // The second pass runs backwards from 2 s to 4 s, so 3.5 s stands at 0.5 s on the timeline.
    // The drift is then at 4 * 0.25 = 1 and the rise at 2 * 0.5 = 1, while the scale is back at
    // its value from before its turn.
    s->Goto(3.5f);  // half-way back
    EXPECT_NEAR(prop.localScale().y, 1.0f, 1e-4f);
    ExpectNear(prop.position(), {1, 1, 0});
    s->Goto(4.0f);
    ExpectNear(prop.position(), {0, 0, 0});
    EXPECT_NEAR(prop.rotation().yaw(), 0.0f, 0.01f);
}

TEST_F(TweenTest, ATweenOfAnObjectThatIsGoneIsKilled) {
    auto t = Move(prop, {5, 0, 0}, 1);
    engine.Step(10);
    DestroyImmediate(prop.gameObject());
    // The tween is checked one frame after its target went, so the test asks for the kill by the
    // next step and not within DestroyImmediate.
    engine.Step();
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

}  // namespace
}  // namespace engine::tween
