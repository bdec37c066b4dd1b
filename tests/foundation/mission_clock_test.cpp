/*
 * Tests the mission clock: its switches between stopped, normal and fast, the lock on normal
 * speed, and the advance of game time. The clock's state is reached through static calls, while
 * speeds, sounds and events come from a component in the scene. A switch to fast needs a running
 * mission, no pause, no lock and an open radio. Run state and speed are separate values, and time
 * follows the speed. The component's Start resets the run state, so the order of the first engine
 * step and the first switch matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "comms/radio_panel.h"
#include "comms/register_types.h"
#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/sfx_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/io/date_time.h"
#include "tests/foundation/audio_rig.h"

namespace game {
namespace {

using audio_rig::Clip;
using audio_rig::Playing;
using Flags = GameStateFlags;

// The result of Create is dereferenced unchecked, so callers must pass a date that exists.
engine::DateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *engine::DateTime::Create(y, mo, d, h, mi, s);
}

class MissionClockTest : public ::testing::Test {
protected:
    // Speeds are game seconds per real second: 60 turns one second into a minute. The listeners
    // count events, so a test can tell a switch that was made from one that was ignored.
    MissionClockTest() {
        clock.normalSpeed = 1;
        clock.fastSpeed = 60;
        // The three speed sounds: up and down on effect channel B, the loop on effect channel A.
        clock.speedUpSound = Sound("up", SfxMode::EffectB, SfxChannel::Music);
        clock.speedDownSound = Sound("down", SfxMode::EffectB, SfxChannel::Music);
        clock.fastLoopSound = Sound("loop", SfxMode::ByChannel, SfxChannel::EffectA);
        clock.onSpeedChanged.AddListener([this] { ++speedChanged; });
        clock.onFastSpeed.AddListener([this] { ++fastEntered; });
        clock.onTimeChanged.AddListener([this] { ++timeChanged; });
        panel.radioOpen = true;
        // The radio's open state reaches the clock through the radio's hook.
        RegisterCommsTypes();
    }

    SfxTrigger* Sound(const std::string& clip, SfxMode mode, SfxChannel channel) {
        auto& t = engine::GameObject::Create(clip + " sound").AddComponent<SfxTrigger>();
        // Keeps the sounds silent when the scene starts, so whatever is heard later was triggered
        // by the clock.
        t.playOnStart = false;
        t.mode = mode;
        t.channel = channel;
        t.clips = {Clip(clip, 0.25f)};
        return &t;
    }

    // Starts a mission at normal speed, as the mission manager does after the scene has started.
    void Begin() {
        // The step comes first because it runs the clock's Start, which sets the run state to
        // stopped. Switching to normal speed before it would be undone.
        engine.Step();
        Flags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
    }

    // Members are built in this order and destroyed in reverse. The engine comes first because the
    // game objects created below need it, and it outlives the audio rig.
    engine::Engine engine;
    audio_rig::AudioRig rig;
    MissionClock& clock = engine::GameObject::Create("Clock").AddComponent<MissionClock>();
    RadioPanel& panel = engine::GameObject::Create("Radio").AddComponent<RadioPanel>();
    int speedChanged = 0;
    int fastEntered = 0;
    int timeChanged = 0;
};

TEST_F(MissionClockTest, StartStopsTheRunStateUnlessLockedAndAnnouncesIt) {
    engine.Step();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kStopped);
    EXPECT_EQ(MissionClock::GetSpeed(), 0) << "no timer runs before a mission begins";
    EXPECT_EQ(speedChanged, 1);

    Begin();
    // Turns the lock on before the second clock starts. Its Start then neither stops the run state
    // nor announces a speed.
    MissionClock::ResumeNormalSpeed();  // locked
    auto& second = engine::GameObject::Create("Clock 2").AddComponent<MissionClock>();
    int changed = 0;
    second.onSpeedChanged.AddListener([&] { ++changed; });
    engine.Step();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_EQ(changed, 0);
}

TEST_F(MissionClockTest, TheSwitchesObeyTheirGates) {
    struct Case {
        const char* name;
        bool running, paused, locked, radioOpen;
        int runState, speed;   // after SetFastSpeed from normal speed
        const char* feedback;  // sound on effect B
    } cases[] = {
        {"accepted", true, false, false, true, 2, 60, "up"},
        {"radio closed", true, false, false, false, 1, 1, "down"},
        {"locked", true, false, true, true, 1, 1, "down"},
        {"paused", true, true, false, true, 1, 1, ""},
        {"no mission", false, false, false, true, 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        // Silences whatever the switch in Begin may have played, so that it is not taken for the
        // feedback of this case.
        AudioManager::StopEffectB();
        panel.radioOpen = c.radioOpen;
        if (c.locked) MissionClock::ResumeNormalSpeed();
        Flags::SetPaused(c.paused);
        Flags::SetFlag0(c.running);
        MissionClock::SetFastSpeed();
        EXPECT_EQ(MissionClock::GetRunState(), c.runState);
        EXPECT_EQ(MissionClock::GetSpeed(), c.speed);
        // A closed radio still answers with the "down" sound, while a paused game or a missing
        // mission gives no sound at all.
        EXPECT_EQ(Playing(rig.manager.effectSourceB), c.feedback);
        // SetNormalSpeed is ignored with the same gates, the lock included.
        if (c.runState == 1) {
            MissionClock::SetNormalSpeed();
            EXPECT_EQ(Playing(rig.manager.effectSourceB), c.feedback) << "no sound from an ignored switch";
        }
        // Opens the gates and releases the lock again, since this state would otherwise carry over
        // into the next case.
        Flags::SetPaused(false);
        Flags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
    }
}

TEST_F(MissionClockTest, FastModeSwitchesSnapshotsSoundsAndEvents) {
    Begin();
    EXPECT_EQ(speedChanged, 2) << "at start and at the switch";
    EXPECT_EQ(rig.mixer->currentSnapshot(), "normal") << "normal speed always leaves the fast snapshot";
    MissionClock::ToggleSpeed();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
    EXPECT_EQ(MissionClock::GetSpeed(), 60);
    EXPECT_EQ(Playing(rig.manager.effectSourceB), "up");
    EXPECT_EQ(rig.mixer->currentSnapshot(), "fast");
    EXPECT_EQ(speedChanged, 3);
    EXPECT_EQ(fastEntered, 1);

    // The loop sound replays whenever effect A falls silent while fast mode lasts.
    engine.Step();
    // The loop is checked after a step because the clock looks at effect channel A during the
    // frame.
    EXPECT_EQ(Playing(rig.manager.effectSourceA), "loop");
    AudioManager::StopEffectA();
    engine.Step();
    EXPECT_EQ(Playing(rig.manager.effectSourceA), "loop");

    MissionClock::ToggleSpeed();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_EQ(MissionClock::GetSpeed(), 1);
    EXPECT_EQ(Playing(rig.manager.effectSourceB), "down");
    EXPECT_EQ(rig.mixer->transitions().back().seconds, 0.5f);
    // The loop from fast mode may still be playing, so it is stopped by hand. Silence after
    // another frame then shows that the clock does not start it again.
    AudioManager::StopEffectA();
    engine.Step();
    EXPECT_EQ(Playing(rig.manager.effectSourceA), "") << "no loop at normal speed";
}

TEST_F(MissionClockTest, TheToggleLeavesAStoppedClockAloneAndTheHooksSwitch) {
    engine.Step();
    // With a mission running, the flag cannot be the reason why the toggle does nothing. The
    // stopped run state is.
    Flags::SetFlag0(true);
    ASSERT_EQ(MissionClock::GetRunState(), MissionClock::kStopped);
    MissionClock::ToggleSpeed();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kStopped);
    EXPECT_EQ(MissionClock::GetSpeed(), 0);
    EXPECT_EQ(speedChanged, 1) << "only the start announced a speed";
    EXPECT_EQ(Playing(rig.manager.effectSourceB), "");

    // Unlike the toggle, a direct switch to normal speed does get the clock out of the stopped
    // state.
    clock.SetNormalSpeedHook();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    clock.ToggleSpeedHook();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
    EXPECT_EQ(MissionClock::GetSpeed(), 60);
    clock.ToggleSpeedHook();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_EQ(MissionClock::GetSpeed(), 1);
}

TEST_F(MissionClockTest, TheLockHoldsNormalSpeedUntilUnlocked) {
    Begin();
    MissionClock::SetFastSpeed();
    MissionClock::ResumeNormalSpeed();
    EXPECT_TRUE(MissionClock::IsLocked());
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    // The new value shows whether a switch really happened: GetSpeed stays at 1 while the lock
    // ignores the call and becomes 5 once the unlocking switch reads the field again.
    clock.normalSpeed = 5;
    MissionClock::ResumeNormalSpeed();  // already locked: the switch is ignored, the lock stays
    EXPECT_EQ(MissionClock::GetSpeed(), 1);
    EXPECT_TRUE(MissionClock::IsLocked());
    MissionClock::UnlockAndSetNormalSpeed();
    EXPECT_FALSE(MissionClock::IsLocked());
    EXPECT_EQ(MissionClock::GetSpeed(), 5);
    MissionClock::SetFastSpeed();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kFast);
}

TEST_F(MissionClockTest, TimeAdvancesOnlyWhileAMissionRunsAndNothingHoldsIt) {
    MissionClock::SetCurrentTime(Date(1944, 6, 6, 5, 30));
    // Drops any announcement counted so far, so the counter covers just the steps below.
    timeChanged = 0;
    engine.Step(10);
    EXPECT_EQ(MissionClock::GetCurrentTime(), Date(1944, 6, 6, 5, 30)) << "no mission";
    // The step inside Begin runs before the mission flag is set, so it does not move the time and
    // 5:30 still holds.
    Begin();
    MissionClock::SetFastSpeed();
    Flags::SetFlag1(true);
    engine.Step(10);
    EXPECT_EQ(MissionClock::GetCurrentTime(), Date(1944, 6, 6, 5, 30)) << "held by an overlay, even fast";
    EXPECT_EQ(timeChanged, 0);
    Flags::SetFlag1(false);
    engine.Step(60);  // one real second at speed 60
    EXPECT_EQ(MissionClock::GetCurrentTime(), Date(1944, 6, 6, 5, 31));
    // The event fires once per frame in which time moves, so 60 frames give 60 calls for a single
    // game minute.
    EXPECT_EQ(timeChanged, 60);
}

TEST_F(MissionClockTest, TheStepIsRoundedToTheMillisecondAndTheYear9999Wraps) {
    struct Case {
        int speed;
        float frame;
        engine::DateTime from;
        engine::DateTime to;
    } cases[] = {
        {60, 0.0166f, Date(2000, 1, 1), Date(2000, 1, 1) + engine::TimeSpan::FromMilliseconds(996)},
        {1, 0.0166f, Date(2000, 1, 1), Date(2000, 1, 1) + engine::TimeSpan::FromMilliseconds(17)},
        {1, 0.0166f, Date(9999, 6, 1), engine::DateTime{} + engine::TimeSpan::FromMilliseconds(17)},
        {0, 0.0166f, Date(2000, 1, 1), Date(2000, 1, 1)},
    };
    Flags::SetFlag0(true);
    for (const auto& c : cases) {
        // The speed under test is set as the normal speed, which avoids the radio gate of the fast
        // switch. The switch after it copies the field into the current speed.
        clock.normalSpeed = c.speed;
        MissionClock::UnlockAndSetNormalSpeed();
        MissionClock::SetCurrentTime(c.from);
        engine.Frame(c.frame);
        EXPECT_EQ(MissionClock::GetCurrentTime(), c.to) << c.speed << " " << c.from.ToString();
    }
}

TEST_F(MissionClockTest, AStoppedRunStateDoesNotStopTime) {
    Flags::SetFlag0(true);
    // The order is the reverse of Begin: the switch comes before the step that runs Start. That
    // leaves a stopped run state beside a speed of 1, and time must still advance.
    MissionClock::UnlockAndSetNormalSpeed();
    engine.Step();  // Start: run state 0, speed kept
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kStopped);
    const auto before = MissionClock::GetCurrentTime();
    engine.Step(30);
    EXPECT_GT(MissionClock::GetCurrentTime(), before);
}

TEST_F(MissionClockTest, TimeOfDayInHours) {
    MissionClock::SetCurrentTime(Date(2000, 1, 1, 0, 59, 59));
    // Seconds are left out of the result: 0:59:59 gives 59 / 60 = 0.98333, where counting them
    // would give about 0.9997.
    EXPECT_EQ(MissionClock::GetTimeOfDayHours(), 0.98333335f);
    MissionClock::SetCurrentTime(Date(2000, 1, 1, 14, 45));
    EXPECT_EQ(MissionClock::GetTimeOfDayHours(), 14.75f);
}

TEST(MissionClockWithoutInstance, SwitchesChangeOnlyTheStateAndTheFastSpeedFallsBack) {
    engine::Engine engine;
    // With no clock component to ask, the fast speed falls back to 300.
    EXPECT_EQ(MissionClock::GetFastSpeed(), 300);
    MissionClock::SetCurrentTime(Date(1990, 2, 3));
    EXPECT_EQ(MissionClock::GetCurrentTime(), Date(1990, 2, 3));
    Flags::SetFlag0(true);
    MissionClock::SetNormalSpeed();
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    // The run state changes without a component, but the normal speed is a field of one, so the
    // current speed remains 0.
    EXPECT_EQ(MissionClock::GetSpeed(), 0);
    MissionClock::SetFastSpeed();  // no radio panel: the radio is closed
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
}

}  // namespace
}  // namespace game
