#include "frontend/delayed_event.h"

#include <gtest/gtest.h>

#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {
namespace {

// 60 headless frames a second.
class DelayedEventTest : public ::testing::Test {
protected:
    DelayedEventTest() { delay.onElapsed.AddListener([this] { ++fired; }); }

    // The frame (1-based, counted from the start) on which the event fired, within `frames`.
    int FiringFrame(int frames) {
        for (int f = 1; f <= frames; ++f) {
            engine.Step();
            if (fired > 0) return f;
        }
        return 0;
    }

    engine::Engine engine;
    DelayedEvent& delay = engine::GameObject::Create("Delay").AddComponent<DelayedEvent>();
    int fired = 0;
};

TEST_F(DelayedEventTest, FiresOnceOnTheFirstFrameAfterItsLimit) {
    struct Case {
        float duration;
        bool random;
        int frame;
    };
    engine::ScriptedRandom script{0.5f};
    // 1 s is reached after 60 frames (61 when the float sum of 60 steps falls just short) and
    // fires on the frame after; a limit of 0 fires on the first frame; the random limit
    // (scripted to 0.5 s) fires after half a second; random with duration 0 fires at once.
    for (const Case& c : {Case{1.0f, false, 61}, Case{0.0f, false, 1}, Case{10.0f, true, 31}, Case{0.0f, true, 1}}) {
        fired = 0;
        delay.duration = c.duration;
        delay.random = c.random;
        delay.StartTimer();
        const int frame = FiringFrame(700);
        EXPECT_GE(frame, c.frame) << c.duration << " random " << c.random;
        EXPECT_LE(frame, c.frame == 1 ? 1 : c.frame + 1) << c.duration << " random " << c.random;
        EXPECT_FALSE(delay.running);
        engine.Step(120);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(DelayedEventTest, StartingAgainWhileRunningRestartsTheWait) {
    delay.duration = 1.0f;
    delay.StartTimer();
    engine.Step(45);
    delay.StartTimer();
    EXPECT_EQ(delay.elapsed, 0.0f);
    EXPECT_GE(FiringFrame(100), 61);
}

TEST_F(DelayedEventTest, GameTimeCountsAtTheClocksSpeed) {
    MissionClock& clock = engine::GameObject::Create("Clock").AddComponent<MissionClock>();
    clock.normalSpeed = 4;
    engine.Step();
    GameStateFlags::SetFlag0(true);
    MissionClock::UnlockAndSetNormalSpeed();
    ASSERT_EQ(MissionClock::GetSpeed(), 4);

    delay.duration = 10.0f;
    delay.gameTime = true;
    delay.StartTimer();
    const int frame = FiringFrame(1000);
    EXPECT_GE(frame, 150);  // about 2.5 s of frame time
    EXPECT_LE(frame, 152);

    // Frame time, not game time, when gameTime is off.
    fired = 0;
    delay.gameTime = false;
    delay.StartTimer();
    EXPECT_GE(FiringFrame(1000), 600);
}

TEST(ElapsedTimerTest, CountsFrameTimeOnlyWhileRunning) {
    engine::Engine engine;
    ElapsedTimer& timer = engine::GameObject::Create("Timer").AddComponent<ElapsedTimer>();
    engine.Step(30);
    EXPECT_EQ(timer.elapsed, 0.0f);
    timer.state = ElapsedTimer::kRunning;
    engine.Step(60);
    EXPECT_NEAR(timer.elapsed, 1.0f, 1e-4f);
    timer.state = 2;
    engine.Step(60);
    EXPECT_NEAR(timer.elapsed, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
